// The parser's byte classes and the in-place scanners for names, character content and
// attribute values. Scanning stops at the first zero byte, which ends the text.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xtree_impl {

enum ByteClass : uint8_t {
    kTextStop = 1,       // '<' '&' CR, zero: where character content needs attention
    kNameStop = 2,       // TAB CR LF space '/' '>', zero: ends a start tag's name
    kAttrNameStop = 4,   // as kNameStop plus '=': ends an attribute name
    kEndNameStop = 8,    // TAB CR LF space '>', zero: ends an end tag's name
    kDoubleQuoted = 16,  // '"' '&' CR 0x08, zero: where a "..." value needs attention
    kSingleQuoted = 32,  // '\'' '&' CR 0x08, zero: where a '...' value needs attention
    kStartChar = 64,     // ASCII letters, '_' and ':': may start a tag name
    kXmlSpace = 128,     // TAB CR LF space
};

constexpr uint8_t class_of(int c) {
    uint8_t k = 0;
    bool ws = c == '\t' || c == '\r' || c == '\n' || c == ' ';
    if (c == '<' || c == '&' || c == '\r' || c == 0) k |= kTextStop;
    if (ws || c == '/' || c == '>' || c == 0) k |= kNameStop | kAttrNameStop;
    if (c == '=') k |= kAttrNameStop;
    if (ws || c == '>' || c == 0) k |= kEndNameStop;
    if (c == '&' || c == '\r' || c == 0x08 || c == 0) k |= kDoubleQuoted | kSingleQuoted;
    if (c == '"') k |= kDoubleQuoted;
    if (c == '\'') k |= kSingleQuoted;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':') k |= kStartChar;
    if (ws) k |= kXmlSpace;
    return k;
}

struct ByteClasses {
    uint8_t of[256];
    constexpr ByteClasses() : of() {
        for (int c = 0; c < 256; c++)
            of[c] = class_of(c);
    }
};
inline constexpr ByteClasses kByteClasses;

inline bool has_class(char c, ByteClass k) {
    return kByteClasses.of[uint8_t(c)] & k;
}

// Byte by byte, four at a time; the zero that ends the text stops it, so it never reads
// past that zero.
inline char* skip_until(char* p, ByteClass k) {
    for (;; p += 4) {
        if (has_class(p[0], k)) return p;
        if (has_class(p[1], k)) return p + 1;
        if (has_class(p[2], k)) return p + 2;
        if (has_class(p[3], k)) return p + 3;
    }
}

// The first byte from p on that is one of `stops` (zero included), reading 16 bytes at a
// time while they lie before `limit`, the end of the buffer; the text ends with a zero
// before it, so the byte-wise rest always stops.
template <ByteClass k, char... stops>
inline char* skip_to(char* p, const char* limit) {
#if defined(__SSE2__)
    while (p + 16 <= limit) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_cmpeq_epi8(v, _mm_setzero_si128());
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(stops)))), ...);
        if (int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#else
    (void)limit;
#endif
    return skip_until(p, k);
}

inline char* skip_text(char* p, const char* limit) {
    return skip_to<kTextStop, '<', '&', '\r'>(p, limit);
}
inline char* skip_value(char* p, char quote, const char* limit) {
    if (quote == '"') return skip_to<kDoubleQuoted, '"', '&', '\r', 0x08>(p, limit);
    return skip_to<kSingleQuoted, '\'', '&', '\r', 0x08>(p, limit);
}

// Decodes character content in place from s to the next '<' or zero: line ends, character
// references and the five predefined entities. Returns the stop; *len is the decoded length.
char* scan_text(char* s, const char* limit, size_t* len);
// Decodes an attribute value in place from s to its closing quote `q` (also turning 0x08
// into a space). Returns the quote's position, or the zero that ends the text when the
// quote is missing; *len is the decoded length.
char* scan_value(char* s, char q, const char* limit, size_t* len);

}  // namespace xtree_impl
