// The parser's byte classes and the in-place scanners for names, character content and
// attribute values. Scanning stops at the first zero byte, which ends the text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xtree_impl {

enum ByteClass : uint8_t {
    kTextStop = 1,       // '<' '&' CR, zero: where character content needs attention
    kNameStop = 2,       // TAB CR LF space '/' '>', zero: ends a start tag's name
    kAttrNameStop = 4,   // as kNameStop plus '=': ends an attribute name
    kEndNameStop = 8,    // TAB CR LF space '>', zero: ends an end tag's name
    kDoubleQuoted = 16,  // '"' '&' CR 0x08, zero: where a "..." value needs attention
    kSingleQuoted = 32,  // '\'' '&' CR 0x08, zero: where a '...' value needs attention
    kStartChar = 64,     // ASCII letters, '_' and ':': may start a tag name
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

inline char* skip_until(char* p, ByteClass k) {
    while (!has_class(*p, k))
        p++;
    return p;
}

// Decodes character content in place from s to the next '<' or zero: line ends, character
// references and the five predefined entities. Returns the stop; *len is the decoded length.
char* scan_text(char* s, size_t* len);
// Decodes an attribute value in place from s to its closing quote `q` (also turning 0x08
// into a space). Returns the quote's position, or the zero that ends the text when the
// quote is missing; *len is the decoded length.
char* scan_value(char* s, char q, size_t* len);

}  // namespace xtree_impl
