// Decoding of texts: line ends, character references, entity references (decoded again
// after replacement), and the conversion of UTF-16 input to UTF-8.
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"

using namespace xtree_impl;

namespace {

constexpr size_t kDefaultBudget = size_t(1) << 20;

// Leading spaces go, runs of spaces become one, one trailing space goes.
size_t normalise_spaces(char* s, size_t n) {
    size_t w = 0;
    for (size_t r = 0; r < n; r++) {
        if (s[r] == ' ' && (w == 0 || s[w - 1] == ' ')) continue;
        s[w++] = s[r];
    }
    if (w && s[w - 1] == ' ') w--;
    return w;
}

// The text being decoded as a gap buffer: decoded bytes [0, w), pending bytes [r, end),
// buf[end] == 0. Entity replacements are put in front of the pending bytes so that they are
// scanned again; when the gap is too small the text moves to a larger heap buffer.
struct GapText {
    char* buf;
    size_t w, r, end;
    bool heap;

    void make_room(size_t n) {
        if (r - w >= n) return;
        size_t pending = end - r;
        size_t size = w + n + pending;
        size += size / 2 + 16;
        char* grown = static_cast<char*>(malloc(size + 1));
        memcpy(grown, buf, w);
        memcpy(grown + size - pending, buf + r, pending);
        grown[size] = 0;
        if (heap) free(buf);
        buf = grown;
        heap = true;
        r = size - pending;
        end = size;
    }
    void push_front(const char* text, size_t n) {
        make_room(n);
        r -= n;
        memcpy(buf + r, text, n);
    }
};

// The entity whose name (with its ';') the text at p begins with, or null.
char** find_entity(char** ent, const char* p) {
    for (; ent && *ent; ent += 2)
        if (strncmp(p, ent[0], strlen(ent[0])) == 0) return ent;
    return nullptr;
}

}  // namespace

namespace xtree_impl {

size_t join_line_ends(char* s, size_t n) {
    char* r = static_cast<char*>(memchr(s, '\r', n));
    if (!r) return n;
    char* end = s + n;
    char* w = r;
    for (; r < end; r++) {
        if (*r == '\r') {
            *w++ = '\n';
            if (r + 1 < end && r[1] == '\n') r++;
        } else {
            *w++ = *r;
        }
    }
    return size_t(w - s);
}

char* decode(char* s, char** ent, char mode, ExpansionBudget& budget) {
    size_t n = join_line_ends(s, strlen(s));
    s[n] = 0;
    GapText t{s, 0, 0, n, false};
    bool attribute = mode == ' ' || mode == '*';
    bool entities = mode == '&' || attribute;
    while (t.r < t.end) {
        char c = t.buf[t.r];
        if (c == '&' && mode != 'c' && t.buf[t.r + 1] == '#') {
            size_t len = 0;
            unsigned long value = read_char_ref(t.buf + t.r, &len);
            if (value) {
                t.r += len;
                t.w = size_t(put_utf8(t.buf + t.w, value) - t.buf);
                continue;
            }
        } else if ((c == '&' && entities) || (c == '%' && mode == '%')) {
            char** e = find_entity(ent, t.buf + t.r + 1);
            size_t replacement = e ? strlen(e[1]) : 0;
            if (e && budget.left > replacement) {
                budget.left -= replacement + 1;
                t.r += 1 + strlen(e[0]);
                t.push_front(e[1], replacement);
                continue;
            }
        } else if (c == 0x08 && attribute) {
            c = ' ';
        }
        t.buf[t.w++] = c;
        t.r++;
    }
    if (mode == '*') t.w = normalise_spaces(t.buf, t.w);
    t.buf[t.w] = 0;
    return t.buf;
}

}  // namespace xtree_impl

char* xtree_decode(char* s, char** ent, char mode) {
    ExpansionBudget budget{kDefaultBudget};
    return decode(s, ent, mode, budget);
}

char* xtree_str2utf8(char** s, size_t* len) {
    auto* in = reinterpret_cast<unsigned char*>(*s);
    size_t n = *len;
    bool big_endian = in[0] == 0xFE;
    size_t size = n < 16 ? 16 : n;
    char* out = static_cast<char*>(malloc(size));
    size_t w = 0;
    auto unit = [&](size_t i) {
        return big_endian ? unsigned(in[i] << 8 | in[i + 1]) : unsigned(in[i + 1] << 8 | in[i]);
    };
    for (size_t i = 2; i + 1 < n; i += 2) {
        if (size - w < 6) {
            size *= 2;
            out = static_cast<char*>(realloc(out, size));
        }
        unsigned long c = unit(i);
        if (c >= 0xD800 && c <= 0xDFFF && i + 3 < n) {
            i += 2;
            c = (((c & 0x3FF) << 10) | (unit(i) & 0x3FF)) + 0x10000;
        }
        w = size_t(put_utf8(out + w, c) - out);
    }
    out = static_cast<char*>(realloc(out, w ? w : 1));
    *s = out;
    *len = w;
    return out;
}
