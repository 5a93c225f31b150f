// Property lists: values, geometry strings and refusal of malformed documents.
#include <gtest/gtest.h>

#include <climits>

#include "engine/plist/plist_parser.h"
#include "media_test_support.h"

namespace engine {
namespace {

std::optional<PlistValue> parse(const std::string& xml) {
    std::string error;
    return parsePlist(xml, error);
}

TEST(PlistParser, ReadsEveryValueKindInOrder) {
    auto root = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- a comment between entries -->
  <key>name</key><string>coin &amp; &lt;gold&gt; &#233;&#x41;</string>
  <key>count</key><integer> -12 </integer>
  <key>life</key><real>1.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>empty</key><string/>
  <key>list</key><array><integer>1</integer><string>two</string><array/></array>
  <key>nested</key><dict><key>x</key><real>3e2</real></dict>
</dict>
</plist>)");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isDict());
    EXPECT_EQ((*root)["name"].asString(),
              "coin & <gold> \xC3\xA9"
              "A");
    EXPECT_EQ((*root)["count"].asInt(), -12);
    EXPECT_DOUBLE_EQ((*root)["life"].asReal(), 1.25);
    EXPECT_TRUE((*root)["on"].asBool());
    EXPECT_FALSE((*root)["off"].asBool(true));
    EXPECT_EQ((*root)["empty"].type(), PlistValue::Type::String);
    ASSERT_EQ((*root)["list"].items().size(), 3u);
    EXPECT_EQ((*root)["list"].items()[1].asString(), "two");
    EXPECT_DOUBLE_EQ((*root)["nested"]["x"].asReal(), 300);
    ASSERT_EQ(root->entries().size(), 8u);
    EXPECT_EQ(root->entries().front().first, "name");
    EXPECT_EQ(root->entries().back().first, "nested");
}

TEST(PlistParser, MissingKeysAndWrongKindsGiveFallbacks) {
    auto root = parse(
        "<plist><dict><key>s</key><string>abc</string>"
        "<key>n</key><string>2.5</string></dict></plist>");
    ASSERT_TRUE(root);
    EXPECT_TRUE((*root)["absent"].isNone());
    EXPECT_EQ((*root)["absent"]["deeper"].asInt(7), 7);
    EXPECT_EQ((*root)["s"].asInt(4), 4);           // not a number
    EXPECT_DOUBLE_EQ((*root)["n"].asReal(), 2.5);  // a numeric string reads as a number
    EXPECT_EQ((*root)["s"].asRect(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
}

TEST(PlistParser, IntegersOutsideTheIntRangeSaturate) {
    auto root = parse(
        "<plist><array><real>1e30</real><real>-1e30</real><integer>99999999999</integer>"
        "<integer>-99999999999</integer><real>nan</real></array></plist>");
    ASSERT_TRUE(root);
    const auto& items = root->items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].asInt(), INT_MAX);
    EXPECT_EQ(items[1].asInt(), INT_MIN);
    EXPECT_EQ(items[2].asInt(), INT_MAX);
    EXPECT_EQ(items[3].asInt(), INT_MIN);
    EXPECT_EQ(items[4].asInt(3), 3);
}

TEST(PlistParser, GeometryStrings) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Rectangles: exactly four numbers between braces and commas.
    const Case rects[] = {
        {"{{2,2},{120,120}}", true},    {"{ {-1.5, 2}, {3,4} }", true}, {"{{2,2},{120}}", false},
        {"{{2,2},{120,120,1}}", false}, {"{{a,2},{1,1}}", false},       {"", false},
    };
    for (const Case& c : rects) {
        Rect fallback(9, 9, 9, 9);
        Rect read = PlistValue::string(c.text).asRect(fallback);
        EXPECT_EQ(read != fallback, c.valid) << c.text;
    }
    EXPECT_EQ(PlistValue::string("{ {-1.5, 2}, {3,4} }").asRect(), Rect(-1.5f, 2, 3, 4));
    EXPECT_EQ(PlistValue::string("{3,-4}").asPoint(), Vec2(3, -4));
    EXPECT_EQ(PlistValue::string("{48,32}").asSize(), Size(48, 32));
    Color4F c = PlistValue::string("{1,0.5,0,0.25}").asColor();
    EXPECT_EQ(c, (Color4F{1, 0.5f, 0, 0.25f}));
}

TEST(PlistParser, RefusesMalformedDocuments) {
    const char* bad[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>a</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><integer>1x</integer></dict></plist>",
        "<plist><dict><key>a</key><string>x</dict></plist>",  // mismatched end
        "<plist><dict><key>a</key><string>x",                 // truncated
        "<plist><dict><key>a</key><date>2020</date></dict></plist>",
        "<plist><string>a &bogus; b</string></plist>",
        "<plist><string>a</string></plist><plist/>",  // two roots
        "not xml at all",
    };
    for (const char* xml : bad) {
        std::string error;
        EXPECT_FALSE(parsePlist(xml, error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

TEST(PlistParser, DeepNestingIsRefusedNotOverflowed) {
    std::string xml = "<plist>";
    for (int i = 0; i < 100000; ++i)
        xml += "<array>";
    std::string error;
    EXPECT_FALSE(parsePlist(xml, error));
    EXPECT_NE(error.find("deep"), std::string::npos);
}

class PlistFile : public testing::MediaTest {};

TEST_F(PlistFile, MalformedFileLogsOneLineNamingIt) {
    writeTemp("broken.plist", "<plist><dict><key>a</key></plist>");
    EXPECT_FALSE(loadPlistFile("broken.plist"));
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(linesMentioning("broken.plist"), 1);
}

}  // namespace
}  // namespace engine
