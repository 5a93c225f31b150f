// UTF-8 <-> UTF-16 with U+FFFD for whatever is ill-formed.
#include "engine/core/utf16.h"

#include <cstdint>

#include "engine/core/utf8.h"

namespace engine {

namespace {

// The bytes a sequence's second byte may take after its lead byte; the later bytes are
// always 0x80..0xBF. The narrow ranges shut out overlong forms, surrogates and values above
// U+10FFFF.
struct LeadByte {
    int length;  // 0: the byte never starts a character
    uint8_t secondLow, secondHigh;
};

LeadByte leadByte(uint8_t b) {
    if (b < 0xC2) return {0, 0, 0};
    if (b < 0xE0) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b < 0xF0) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b < 0xF4) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void appendCodePoint(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(char16_t(c));
    } else {
        c -= 0x10000;
        out.push_back(char16_t(0xD800 + (c >> 10)));
        out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    }
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

void appendUtf16(std::string_view utf8, std::u16string& out) {
    const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
    const uint8_t* end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            out.push_back(char16_t(*p++));
            continue;
        }
        LeadByte lead = leadByte(*p);
        if (lead.length == 0) {
            out.push_back(kReplacementCharacter);
            ++p;
            continue;
        }
        char32_t c = *p & (0xFF >> (lead.length + 1));
        const uint8_t* q = p + 1;
        for (int i = 1; i < lead.length; ++i, ++q) {
            uint8_t low = i == 1 ? lead.secondLow : 0x80, high = i == 1 ? lead.secondHigh : 0xBF;
            if (q == end || *q < low || *q > high) break;
            c = (c << 6) | (*q & 0x3F);
        }
        if (q - p == lead.length)
            appendCodePoint(c, out);
        else
            out.push_back(kReplacementCharacter);  // the start so far; `q` begins afresh
        p = q;
    }
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    appendUtf16(utf8, out);
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[++i] - 0xDC00), out);
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(kReplacementCharacter, out);
        } else {
            appendUtf8(u, out);
        }
    }
    return out;
}

}  // namespace engine
