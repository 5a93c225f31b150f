// Byte classes and the in-place scanners of the parser's common path: documents without
// declared entities, where every reference decodes to no more bytes than it takes.
#include "storage/xtree_scan.h"

#include <cstring>

#include "storage/xtree_internal.h"

namespace xtree_impl {

namespace {

// One reference at r ('&'): writes its bytes at *w and returns the position after it; an
// unknown or malformed reference copies the '&' alone. The text is zero-terminated, so
// each compare stops at its end.
char* decode_reference(char* r, char** w) {
    char byte = 0;
    size_t len = 0;
    switch (r[1]) {
        case '#':
            if (unsigned long value = read_char_ref(r, &len)) {
                *w = put_utf8(*w, value);
                return r + len;
            }
            break;
        case 'l':
            if (r[2] == 't' && r[3] == ';') byte = '<', len = 4;
            break;
        case 'g':
            if (r[2] == 't' && r[3] == ';') byte = '>', len = 4;
            break;
        case 'a':
            if (r[2] == 'm' && r[3] == 'p' && r[4] == ';')
                byte = '&', len = 5;
            else if (r[2] == 'p' && r[3] == 'o' && r[4] == 's' && r[5] == ';')
                byte = '\'', len = 6;
            break;
        case 'q':
            if (r[2] == 'u' && r[3] == 'o' && r[4] == 't' && r[5] == ';') byte = '"', len = 6;
            break;
    }
    if (!len) byte = '&', len = 1;
    *(*w)++ = byte;
    return r + len;
}

// The shared loop: from the first byte that needs attention, bytes are decoded and the
// plain stretches between them moved down; `end` and zero stop the scan.
template <class Skip>
char* scan_decoded(char* s, char end, size_t* len, Skip skip) {
    char* r = skip(s);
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
        char* plain = skip(r);
        size_t n = size_t(plain - r);
        if (n < 16) {
            while (r < plain)
                *w++ = *r++;
        } else {
            memmove(w, r, n);
            w += n;
            r = plain;
        }
    }
    *len = size_t(w - s);
    return r;
}

}  // namespace

char* scan_text(char* s, const char* limit, size_t* len) {
    return scan_decoded(s, '<', len, [limit](char* p) { return skip_text(p, limit); });
}

char* scan_value(char* s, char q, const char* limit, size_t* len) {
    return scan_decoded(s, q, len, [q, limit](char* p) { return skip_value(p, q, limit); });
}

}  // namespace xtree_impl
