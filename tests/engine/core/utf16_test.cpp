// UTF-8 <-> UTF-16: characters of every length both ways, and each kind of ill-formed input
// becoming U+FFFD where it broke.
#include "engine/core/utf16.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf16, WellFormedTextOfEveryLengthRoundTrips) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"egg", u"egg"},
        {"Яйцо", u"\u042F\u0439\u0446\u043E"},
        {"蛋", u"\u86CB"},
        {"egg 🥚", u"egg \xD83E\xDD5A"},
        {"𠀀", u"\xD840\xDC00"},                // CJK Extension B: four bytes
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ToUtf16(utf8), utf16);
        EXPECT_EQ(utf16ToUtf8(utf16), utf8);
    }
}

TEST(Utf16, IllFormedUtf8BecomesOneReplacementPerBrokenPiece) {
    const std::pair<const char*, std::u16string> cases[] = {
        {"\x80", u"\xFFFD"},  // a stray continuation byte
        {"a\xFF"
         "b",
         u"a\xFFFD"
         u"b"},                                             // a byte that never starts a character
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                      // an overlong '/'
        {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},            // overlong, three bytes
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
        {"\xE2\x82", u"\xFFFD"},                            // cut off at the end
        {"\xE2\x82"
         "A",
         u"\xFFFD"
         u"A"},                       // cut off by an ASCII byte, which stays
        {"\xF0\x9F\xA5", u"\xFFFD"},  // an emoji missing its last byte
        {"\xF0\x9F\xA5\xF0\x9F\xA5\x9A", u"\xFFFD\xD83E\xDD5A"},  // then a whole one
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(utf8)));
        EXPECT_EQ(utf8ToUtf16(utf8), utf16);
    }
}

TEST(Utf16, LoneSurrogatesBecomeReplacements) {
    EXPECT_EQ(utf16ToUtf8(u"\xD83E"), "\uFFFD");
    EXPECT_EQ(utf16ToUtf8(u"\xDD5A"
                          u"a"),
              "\uFFFD"
              "a");
    EXPECT_EQ(utf16ToUtf8(u"\xD83E\xD83E\xDD5A"), "\uFFFD🥚");
}

}  // namespace
}  // namespace engine
