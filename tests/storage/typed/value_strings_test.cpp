// Value strings: tokens, points, sizes, rectangles, colours, bools and C-string helpers.
#include <gtest/gtest.h>

#include "storage/value_strings.h"

TEST(Tokenize, RunsOfDelimitersSeparateAndNoTokenIsEmpty) {
    std::vector<int> numbers;
    tokenize2int("  1 2   30 ", &numbers, " ");
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 30}));
    tokenize2int("4,x;5", &numbers, ",;");  // appends; "x" is no number
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 30, 4, 0, 5}));

    std::vector<std::string> words;
    tokenize("  egg  gold ", &words, " ");
    EXPECT_EQ(words, (std::vector<std::string>{"egg", "gold"}));
    tokenize(nullptr, &words, " ");
    tokenize("", &words, " ");
    EXPECT_EQ(words.size(), 2u);
    tokenize("a b", nullptr, " ");  // a null list does nothing
    tokenize2int("1 2", nullptr, " ");
}

TEST(Tokenize, LongTextsAreSplitWhole) {
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += std::to_string(i) + " ";
    std::vector<int> numbers;
    tokenize2int(text.c_str(), &numbers, " ");
    ASSERT_EQ(numbers.size(), 600u);
    EXPECT_EQ(numbers.back(), 599);
}

TEST(ValueStrings, MissingFieldsKeepTheDefault) {
    EXPECT_EQ(string2point("3", {7, 8}), engine::Point(3, 8));
    EXPECT_EQ(string2point("3 4 5", {7, 8}), engine::Point(3, 4));
    EXPECT_EQ(string2point(nullptr, {7, 8}), engine::Point(7, 8));
    EXPECT_EQ(string2point("   ", {7, 8}), engine::Point(7, 8));  // no token at all
    EXPECT_EQ(string2size("5.5", {1, 2}), engine::Size(5.5f, 2));
    EXPECT_EQ(string2size("x 9", {1, 2}), engine::Size(0, 9));  // a non-number reads as 0
    EXPECT_EQ(string2rect("1 2", {0, 0, 10, 20}), engine::Rect(1, 2, 10, 20));
    EXPECT_EQ(string2rect("1 2 3 4 5", {}), engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(string2rect(nullptr, {0, 0, 10, 20}), engine::Rect(0, 0, 10, 20));
}

TEST(ValueStrings, ColourComponentsKeepLowEightBits) {
    EXPECT_EQ(string2color3b("255 128", {1, 2, 3}), (engine::Color3B{255, 128, 3}));
    EXPECT_EQ(string2color3b("300", {1, 2, 3}), (engine::Color3B{44, 2, 3}));
    EXPECT_EQ(string2color3b("-1 256 7", {1, 2, 3}), (engine::Color3B{255, 0, 7}));
    EXPECT_EQ(string2color3b(nullptr, {1, 2, 3}), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(string2color4b("1 2 3", {9, 9, 9, 9}), engine::Color4B(1, 2, 3, 9));
    EXPECT_EQ(string2color4b("1 2 3 4", {9, 9, 9, 9}), engine::Color4B(1, 2, 3, 4));
}

TEST(ValueStrings, BoolTextsAreExact) {
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"1", true},    {"true", true}, {"YES", true},   {"True", false},
                 {"yes", false}, {"0", false},   {"", false},     {"trueX", false},
                 {"1 ", false},  {" 1", false},  {"TRUE", false}, {nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(string2bool(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(ValueStrings, ValuesWrittenAsSixDecimals) {
    EXPECT_EQ(point2string({1.5f, -2})->str(), "1.500000 -2.000000");
    EXPECT_EQ(size2string({3, 4})->str(), "3.000000 4.000000");
    EXPECT_EQ(rect2string({1, 2, 3, 4})->str(), "1.000000 2.000000 3.000000 4.000000");
    EXPECT_EQ(string2rect(rectText({1.25f, 2, 3, 4}).c_str(), {}), engine::Rect(1.25f, 2, 3, 4));
    engine::AutoreleasePool::current().clear();
}

TEST(ValueStrings, CStringHelpers) {
    EXPECT_EQ(CopyCString(""), nullptr);
    EXPECT_EQ(CopyCString(nullptr), nullptr);
    char original[] = "egg";
    char* copy = CopyCString(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_STREQ(copy, "egg");
    EXPECT_EQ(FreeCString(copy), nullptr);

    std::string key = "a%b/c%";
    xml_encode_key(key);
    EXPECT_EQ(key, "a_x002F_b/c_x002F_");
}
