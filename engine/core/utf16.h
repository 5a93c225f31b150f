// UTF-8 <-> UTF-16. The Java side speaks UTF-16; the game's texts are UTF-8. Neither
// direction trusts its input: each ill-formed piece becomes one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// An ill-formed sequence (a stray continuation byte, an overlong form, an encoded surrogate,
// a code point above U+10FFFF, a truncated sequence) becomes one U+FFFD for its longest
// valid-looking start, and decoding resumes at the byte that broke it.
std::u16string utf8ToUtf16(std::string_view utf8);
// Appends instead of returning, so a caller can reuse its buffer.
void appendUtf16(std::string_view utf8, std::u16string& out);

// Surrogate pairs become one 4-byte character; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
