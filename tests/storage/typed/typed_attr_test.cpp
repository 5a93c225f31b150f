// Reading and writing attributes as typed values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "storage/xml_nav.h"
#include "storage/xml_read.h"
#include "storage/xml_write.h"

namespace {

class TypedAttrTest : public ::testing::Test {
protected:
    void TearDown() override {
        xml_free(root_);
        engine::AutoreleasePool::current().clear();
    }
    xtree* root_ = xml_new("root");
};

}  // namespace

TEST_F(TypedAttrTest, WritersOwnTheirCopiesAndReadersConvert) {
    char name[] = "speed";
    xml_set_attr_float(root_, name, 2.5f);
    std::strcpy(name, "xxxxx");  // the tag keeps its own copy
    xml_set_attr_int(root_, "count", -3);
    xml_set_attr_double(root_, "ratio", 0.125);
    xml_set_attr_bool(root_, "on", true);
    xml_set_attr_point(root_, "at", {1, 2});
    xml_set_attr_size(root_, "size", {3, 4});
    xml_set_attr_rect(root_, "box", {1, 2, 3, 4});
    xml_set_attr(root_, "title", "Egg \"Gold\"");

    EXPECT_EQ(xml_attr_float(root_, "speed", 0), 2.5f);
    EXPECT_EQ(xml_attr_int(root_, "count", 0), -3);
    EXPECT_EQ(xml_attr_double(root_, "ratio", 0), 0.125);
    EXPECT_TRUE(xml_attr_bool(root_, "on", false));
    EXPECT_STREQ(xtree_attr(root_, "on"), "1");
    EXPECT_EQ(xml_attr_point(root_, "at", {}), engine::Point(1, 2));
    EXPECT_EQ(xml_attr_size(root_, "size", {}), engine::Size(3, 4));
    EXPECT_EQ(xml_attr_rect(root_, "box", {}), engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(xml_attr(root_, "title")->str(), "Egg \"Gold\"");

    char* text = xml_toxml(root_);
    EXPECT_NE(std::strstr(text, " speed=\"2.5\""), nullptr) << text;
    EXPECT_NE(std::strstr(text, " title=\"Egg &quot;Gold&quot;\""), nullptr) << text;
    std::free(text);
}

TEST_F(TypedAttrTest, SettingAgainReplacesTheValue) {
    xml_set_attr_int(root_, "n", 1);
    xml_set_attr_int(root_, "n", 2);
    EXPECT_EQ(xml_attr_int(root_, "n", 0), 2);
    char* text = xml_toxml(root_);
    EXPECT_STREQ(text, "<root n=\"2\"></root>");
    std::free(text);
}

TEST_F(TypedAttrTest, MissingAttributeOrTagGivesDefault) {
    EXPECT_EQ(xml_attr(root_, "none"), nullptr);
    EXPECT_EQ(xml_attr(nullptr, "none"), nullptr);
    engine::String* fallback = engine::String::create("d");
    EXPECT_EQ(xml_attr_def(root_, "none", fallback), fallback);
    EXPECT_EQ(xml_attr_int(root_, "none", 4), 4);
    EXPECT_EQ(xml_attr_float(nullptr, "none", 1.5f), 1.5f);
    EXPECT_TRUE(xml_attr_bool(root_, nullptr, true));
    EXPECT_EQ(xml_attr_color3b(root_, "none", {1, 2, 3}), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(xml_attr_color4b(root_, "none", {1, 2, 3, 4}), engine::Color4B(1, 2, 3, 4));
    xml_set_attr(root_, "x", nullptr);  // a null value cannot remove or add
    xml_set_attr_int(nullptr, "x", 1);
    EXPECT_EQ(root_->attributes, XTREE_NIL);
}

TEST_F(TypedAttrTest, ParsedAttributesReadTyped) {
    char source[] = "<egg id=\"3\" color=\"300 20 10\" gold=\"YES\" price=\"2e2\"></egg>";
    xtree* egg = xtree_parse_str(source, std::strlen(source));
    EXPECT_EQ(xml_attr_int(egg, "id", 0), 3);
    EXPECT_EQ(xml_attr_color3b(egg, "color", {}), (engine::Color3B{44, 20, 10}));
    EXPECT_TRUE(xml_attr_bool(egg, "gold", false));
    EXPECT_EQ(xml_attr_float(egg, "price", 0), 200.0f);
    xml_free(egg);
}
