// Reading and writing a tag's text as typed values.
#include <gtest/gtest.h>

#include <cstdlib>

#include "storage/xml_nav.h"
#include "storage/xml_read.h"
#include "storage/xml_write.h"

namespace {

class TypedTextTest : public ::testing::Test {
protected:
    void TearDown() override {
        xml_free(root_);
        engine::AutoreleasePool::current().clear();
    }
    xtree* tagWithText(const char* text) {
        xtree* tag = xml_add_child(root_, "v", 0);
        xml_set_txt_copy(tag, text);
        return tag;
    }
    std::string written(void (*write)(xtree*, float), float value) {
        xtree* tag = xml_add_child(root_, "v", 0);
        write(tag, value);
        return tag->text;
    }

    xtree* root_ = xml_new("root");
};

}  // namespace

TEST_F(TypedTextTest, FloatsHaveSixSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {123.456f, "123.456"},    {0.1f, "0.1"},   {0.5f, "0.5"},
        {12.25f, "12.25"},        {1e6f, "1e+06"}, {1234567, "1.23457e+06"},
        {12.3456789f, "12.3457"}, {-3, "-3"},      {0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(xml_set_txt_float, c.value), c.text);
        EXPECT_FLOAT_EQ(xml_txt_float(root_->child, 0), std::strtof(c.text, nullptr));
        xml_remove(root_->child);
    }
    xtree* tag = xml_add_child(root_, "d", 0);
    xml_set_txt_double(tag, 1234567.0);
    EXPECT_STREQ(tag->text, "1.23457e+06");
    EXPECT_DOUBLE_EQ(xml_txt_double(tag, 0), 1234570.0);  // read back rounded
}

TEST_F(TypedTextTest, IntegersLongsAndBoolsRoundTrip) {
    xtree* tag = xml_add_child(root_, "v", 0);
    xml_set_txt_int(tag, -42);
    EXPECT_STREQ(tag->text, "-42");
    EXPECT_EQ(xml_txt_int(tag, 7), -42);
    xml_set_txt_long(tag, 5000000000LL);  // above 2^32: every digit kept
    EXPECT_STREQ(tag->text, "5000000000");
    EXPECT_EQ(xml_txt_long(tag, 0), 5000000000LL);
    xml_set_txt_bool(tag, true);
    EXPECT_STREQ(tag->text, "1");
    EXPECT_TRUE(xml_txt_bool(tag, false));
    xml_set_txt_bool(tag, false);
    EXPECT_STREQ(tag->text, "0");
    EXPECT_FALSE(xml_txt_bool(tag, true));
}

TEST_F(TypedTextTest, TextsThatAreNotNumbersReadAsTheirLeadingPart) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    } cases[] = {
        {"abc", 0, 0},   {"", 0, 0},       {"12abc", 12, 12}, {"  -7", -7, -7}, {"+5", 5, 5},
        {"3.9", 3, 3.9}, {"1e3", 1, 1000}, {"- 4", 0, 0},     {"0x10", 0, 16},  {"\n8", 8, 8},
    };
    for (const Case& c : cases) {
        xtree* tag = tagWithText(c.text);
        EXPECT_EQ(xml_txt_int(tag, 99), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(xml_txt_long(tag, 99), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(xml_txt_double(tag, 99), c.asDouble) << c.text;
    }
}

TEST_F(TypedTextTest, BoolTextsAreExact) {
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"1", true},     {"true", true}, {"YES", true},    {"0", false},
                 {"True", false}, {"yes", false}, {"trueX", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(xml_txt_bool(tagWithText(c.text), !c.value), c.value) << c.text;
}

TEST_F(TypedTextTest, NullTagGivesDefaultAndWritesNothing) {
    EXPECT_EQ(xml_txt_int(nullptr, 5), 5);
    EXPECT_EQ(xml_txt_long(nullptr, 6), 6);
    EXPECT_EQ(xml_txt_float(nullptr, 1.5f), 1.5f);
    EXPECT_EQ(xml_txt_double(nullptr, 2.5), 2.5);
    EXPECT_TRUE(xml_txt_bool(nullptr, true));
    EXPECT_EQ(xml_txt_point(nullptr, {1, 2}), engine::Point(1, 2));
    EXPECT_EQ(xml_txt(nullptr), nullptr);
    engine::String* fallback = engine::String::create("dflt");
    EXPECT_EQ(xml_txt_def(nullptr, fallback), fallback);
    xml_set_txt_int(nullptr, 1);
    xml_set_txt_float(nullptr, 1);
    xml_set_txt_copy(nullptr, "x");
}

TEST_F(TypedTextTest, GeometryAndColoursFromText) {
    xtree* tag = xml_add_child(root_, "v", 0);
    xml_set_txt_point(tag, {1.5f, 2});
    EXPECT_STREQ(tag->text, "1.500000 2.000000");
    EXPECT_EQ(xml_txt_point(tag, {}), engine::Point(1.5f, 2));
    xml_set_txt_size(tag, {3, 4});
    EXPECT_EQ(xml_txt_size(tag, {}), engine::Size(3, 4));
    xml_set_txt_rect(tag, {1, 2, 3, 4});
    EXPECT_STREQ(tag->text, "1.000000 2.000000 3.000000 4.000000");
    EXPECT_EQ(xml_txt_rect(tag, {}), engine::Rect(1, 2, 3, 4));
    xml_set_txt_copy(tag, "10 20 30");
    EXPECT_EQ(xml_txt_color3b(tag, {}), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(xml_txt_color4b(tag, {0, 0, 0, 77}), engine::Color4B(10, 20, 30, 77));
    EXPECT_EQ(xml_txt(tag)->str(), "10 20 30");
}

TEST_F(TypedTextTest, WrittenTextsSerialiseEscaped) {
    xml_set_txt_copy(xml_add_child(root_, "s", 0), "a<b&c");
    xml_set_txt_float(xml_add_child(root_, "f", 0), 0.25f);
    char* text = xml_toxml(root_);
    EXPECT_STREQ(text, "<root><s>a&lt;b&amp;c</s><f>0.25</f></root>");
    std::free(text);
}
