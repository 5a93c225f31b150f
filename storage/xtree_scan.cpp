// Byte classes and the in-place scanners of the parser's common path: documents without
// declared entities, where every reference decodes to no more bytes than it takes.
#include "storage/xtree_scan.h"

#include <cstring>

#include "storage/xtree_internal.h"

namespace xtree_impl {

namespace {

// One reference at r ('&'): writes its bytes at *w and returns the position after it; an
// unknown or malformed reference copies the '&' alone.
char* decode_reference(char* r, char** w) {
    if (r[1] == '#') {
        size_t len = 0;
        if (unsigned long value = read_char_ref(r, &len)) {
            *w = put_utf8(*w, value);
            return r + len;
        }
    } else {
        struct Predefined {
            const char* name;
            size_t len;
            char byte;
        };
        static constexpr Predefined kPredefined[] = {
            {"lt;", 3, '<'},   {"gt;", 3, '>'},    {"amp;", 4, '&'},
            {"quot;", 5, '"'}, {"apos;", 5, '\''},
        };
        for (const Predefined& p : kPredefined) {
            if (strncmp(r + 1, p.name, p.len) == 0) {
                *(*w)++ = p.byte;
                return r + 1 + p.len;
            }
        }
    }
    *(*w)++ = '&';
    return r + 1;
}

// The shared loop: bytes of class `stop` other than `end` and zero are decoded; `end` and
// zero stop the scan.
char* scan_decoded(char* s, ByteClass stop, char end, size_t* len) {
    char* r = skip_until(s, stop);
    char* w = r;
    while (*r != end && *r) {
        char c = *r;
        if (c == '&') {
            r = decode_reference(r, &w);
        } else if (c == '\r') {
            *w++ = '\n';
            r += r[1] == '\n' ? 2 : 1;
        } else {  // 0x08 in an attribute value
            *w++ = ' ';
            r++;
        }
        char* plain = skip_until(r, stop);
        memmove(w, r, size_t(plain - r));
        w += plain - r;
        r = plain;
    }
    *len = size_t(w - s);
    return r;
}

}  // namespace

char* scan_text(char* s, size_t* len) {
    return scan_decoded(s, kTextStop, '<', len);
}

char* scan_value(char* s, char q, size_t* len) {
    return scan_decoded(s, q == '"' ? kDoubleQuoted : kSingleQuoted, q, len);
}

}  // namespace xtree_impl
