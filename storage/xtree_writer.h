// The writer's output buffer and escaping: text appended to a malloc'd buffer that grows in
// whole 1024-byte steps (doubling), bytes escaped for character content or attribute values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace xtree_impl {

// Escapes per input byte; null for a byte copied as it is. `stops` marks the escaped bytes
// and the zero that ends a text.
struct Escapes {
    const char* of[256];
    bool stops[256];
    constexpr explicit Escapes(bool attribute) : of(), stops() {
        of[uint8_t('&')] = "&amp;";
        of[uint8_t('<')] = "&lt;";
        of[uint8_t('>')] = "&gt;";
        of[uint8_t('\r')] = "&#xD;";
        if (attribute) {
            of[uint8_t('"')] = "&quot;";
            of[uint8_t('\n')] = "&#xA;";
            of[uint8_t('\t')] = "&#x9;";
            // Decoding turns a literal 0x08 in a value into a space; a referenced one stays.
            of[0x08] = "&#x8;";
        }
        for (int c = 0; c < 256; c++)
            stops[c] = c == 0 || of[c];
    }
};
inline constexpr Escapes kContentEscapes(false);
inline constexpr Escapes kAttributeEscapes(true);

// The buffer lives in locals while writing; put_back() hands it to the caller's variables.
class Writer {
public:
    Writer(char** s, size_t* len, size_t* max) : s_(s), len_out_(len), max_out_(max) {
        buf_ = *s;
        len_ = *len;
        max_ = *max;
    }
    void put_back() {
        reserve(1);
        buf_[len_] = 0;
        *s_ = buf_;
        *len_out_ = len_;
        *max_out_ = max_;
    }
    void reserve(size_t n) {
        if (len_ + n <= max_) return;
        constexpr size_t kStep = 1024;
        size_t grown = std::max(max_ * 2, len_ + n);
        grown = (grown + kStep - 1) / kStep * kStep;
        buf_ = static_cast<char*>(realloc(buf_, grown));
        max_ = grown;
    }
    void put(char c) {
        reserve(1);
        buf_[len_++] = c;
    }
    void put(const char* text, size_t n) {
        reserve(n);
        copy(text, n);
    }
    void put(const char* text) { put(text, strlen(text)); }
    // Up to n bytes of text (or to its zero), escaped with `escapes`.
    void escaped(const char* text, size_t n, const Escapes& escapes) {
        if (n == size_t(-1)) return escaped(text, escapes);
        const char* end = text + n;
        for (const char* p = text;;) {
            const char* plain = p;
            while (p < end && !escapes.stops[uint8_t(*p)])
                p++;
            put(plain, size_t(p - plain));
            if (p == end || !*p) return;
            put_escape(escapes.of[uint8_t(*p++)]);
        }
    }
    // A whole zero-terminated text, escaped: one pass, no length first.
    void escaped(const char* text, const Escapes& escapes) {
        for (const char* p = text;;) {
            const char* plain = p;
            while (!escapes.stops[uint8_t(*p)])
                p++;
            put(plain, size_t(p - plain));
            if (!*p) return;
            put_escape(escapes.of[uint8_t(*p++)]);
        }
    }

private:
    void put_escape(const char* e) {
        reserve(8);
        while (*e)
            buf_[len_++] = *e++;
    }
    // Copies into reserved room; short pieces without a call.
    void copy(const char* text, size_t n) {
        if (n > 16) {
            memcpy(buf_ + len_, text, n);
            len_ += n;
            return;
        }
        for (size_t i = 0; i < n; i++)
            buf_[len_ + i] = text[i];
        len_ += n;
    }
    char** s_;
    size_t* len_out_;
    size_t* max_out_;
    char* buf_;
    size_t len_;
    size_t max_;
};

}  // namespace xtree_impl
