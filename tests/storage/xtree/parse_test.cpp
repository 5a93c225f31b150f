// The parser's main paths: what the tree holds after reading text, references, white space,
// CDATA, comments, UTF-16 input, files and owned buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "storage/xtree.h"
#include "storage/xtree_internal.h"
#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::Doc;
using xtree_test::error_at;
using xtree_test::to_xml;

namespace {

std::string text_of(const std::string& xml) {
    Doc doc(xml);
    EXPECT_EQ(doc.error(), "") << xml;
    return doc->text;
}

TEST(XtreeParse, RootTagAloneOrWithEndTagAtTheVeryEnd) {
    for (const char* xml : {"<r/>", "<r></r>", "<r>x</r>", "<r a='1'/>"}) {
        Doc doc(xml);
        EXPECT_EQ(doc.error(), "") << xml;
        EXPECT_STREQ(doc->name, "r");
        EXPECT_EQ(doc.record()->current, nullptr);
    }
}

TEST(XtreeParse, EmptyInputHasNoRootName) {
    xtree_t doc = xtree_parse_str(nullptr, 0);
    EXPECT_EQ(std::string(xtree_error(doc)), error_at(1, "root tag missing"));
    EXPECT_EQ(doc->name, nullptr);
    EXPECT_STREQ(doc->text, "");
    xtree_free(doc);
}

TEST(XtreeParse, MismatchedEndTagKeepsWhatWasRead) {
    Doc doc("<a>x</b>");
    EXPECT_EQ(doc.error(), error_at(1, "unexpected closing tag </b>"));
    EXPECT_STREQ(doc->name, "a");
    EXPECT_STREQ(doc->text, "x");
}

TEST(XtreeParse, PartialTreeAfterAFault) {
    Doc doc("<r><a>t</a>mid<b x='1'>u<c>\n");
    EXPECT_EQ(doc.error(), error_at(1, "unclosed tag <c>"));
    xtree_t a = xtree_child(doc.root(), "a");
    xtree_t b = xtree_child(doc.root(), "b");
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->text, "t");
    EXPECT_STREQ(doc->text, "mid");
    EXPECT_STREQ(b->text, "u");
    EXPECT_STREQ(xtree_attr(b, "x"), "1");
    EXPECT_EQ(doc.record()->current, xtree_child(b, "c"));
}

TEST(XtreeParse, CharacterContentDecoding) {
    struct Case {
        const char* content;
        const char* text;
    } cases[] = {
        {"&amp;lt;", "&lt;"},    // the produced '&' is not decoded again
        {"&#x41;&#66;", "AB"},   // hexadecimal and decimal references
        {"&#xE9;", "\xC3\xA9"},  // two-byte UTF-8
        {"&#x10000;", "\xF0\x90\x80\x80"},
        {"&#x7FFFFFFF;", "\xFD\xBF\xBF\xBF\xBF\xBF"},  // the longest form
        {"&#x80000000;", "&#x80000000;"},              // too large: unchanged
        {"&#0;", "&#0;"},
        {"&#65 ", "&#65 "},    // no ';'
        {"&#X41;", "&#X41;"},  // only a lower-case x marks hexadecimal
        {"&#;&#x;", "&#;&#x;"},
        {"&undeclared;", "&undeclared;"},
        {"&lt;&gt;&quot;&apos;&amp;", "<>\"'&"},
        {"&amp", "&amp"},
        {"a\r\nb\rc\n\rd", "a\nb\nc\n\nd"},  // CR LF and lone CR become LF
        {"\x08tab\there", "\x08tab\there"},  // content keeps 0x08 and tabs
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_of(std::string("<r>") + c.content + "</r>"), c.text) << c.content;
}

TEST(XtreeParse, AttributeValueDecoding) {
    Doc doc(
        "<r tab='a\tb' bs='a\x08"
        "b' crlf=\"a\r\nb\r\" ref='&lt;&#x41;&quot;' bare other/>");
    ASSERT_EQ(doc.error(), "");
    EXPECT_STREQ(xtree_attr(doc.root(), "tab"), "a\tb");
    EXPECT_STREQ(xtree_attr(doc.root(), "bs"), "a b");
    EXPECT_STREQ(xtree_attr(doc.root(), "crlf"), "a\nb\n");
    EXPECT_STREQ(xtree_attr(doc.root(), "ref"), "<A\"");
    EXPECT_STREQ(xtree_attr(doc.root(), "bare"), "");
    EXPECT_STREQ(xtree_attr(doc.root(), "other"), "");
}

TEST(XtreeParse, TextAroundSubtagsIsJoinedAndOffsetsMarkTheirPlace) {
    Doc doc("<r>one<c/>two<!-- gone -->three<d>in</d><![CDATA[<&>]]></r>");
    ASSERT_EQ(doc.error(), "");
    EXPECT_STREQ(doc->text, "onetwothree<&>");
    EXPECT_EQ(xtree_child(doc.root(), "c")->offset, 3u);
    EXPECT_EQ(xtree_child(doc.root(), "d")->offset, 11u);
    EXPECT_STREQ(xtree_child(doc.root(), "d")->text, "in");
}

TEST(XtreeParse, BlankTextBetweenTagsIsKept) {
    Doc doc("<r>\n  <a/>\n  <b>x</b>\n</r>\n");
    ASSERT_EQ(doc.error(), "");
    EXPECT_STREQ(doc->text, "\n  \n  \n");
    EXPECT_EQ(xtree_child(doc.root(), "a")->offset, 3u);
    EXPECT_EQ(xtree_child(doc.root(), "b")->offset, 6u);
}

TEST(XtreeParse, CdataKeepsMarkupAndJoinsLineEnds) {
    EXPECT_EQ(text_of("<r><![CDATA[a&amp;<b>\r\nc]]></r>"), "a&amp;<b>\nc");
    EXPECT_EQ(text_of("<r><![CDATA[x]]]]></r>"), "x]]");
}

TEST(XtreeParse, TextOutsideTheRootIsDropped) {
    Doc doc("lead <!-- c --> in<r>x</r> trail");
    EXPECT_EQ(doc.error(), "");
    EXPECT_STREQ(doc->text, "x");
}

TEST(XtreeParse, TrailingZerosAndLineFeedLoseNothing) {
    EXPECT_EQ(text_of(std::string("<r>x</r>\0\0", 10)), "x");
    EXPECT_EQ(text_of("<r>x</r>\n"), "x");
}

TEST(XtreeParse, AZeroByteEndsTheText) {
    Doc doc(std::string("<r>a\0</r>", 9));
    EXPECT_EQ(doc.error(), error_at(1, "unclosed tag <r>"));
    EXPECT_STREQ(doc->text, "");  // text running to the end is dropped
}

TEST(XtreeParse, Utf16InputParsesLikeItsUtf8Form) {
    const std::u16string text = u"<r a='\u00e9'>x\U0001F600\u4e2d</r>";
    std::string utf8 = "<r a='\xC3\xA9'>x\xF0\x9F\x98\x80\xE4\xB8\xAD</r>";
    for (bool big_endian : {false, true}) {
        std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : text) {
            char hi = char(unit >> 8), lo = char(unit & 0xFF);
            bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
        }
        Doc doc(bytes);
        Doc plain(utf8);
        EXPECT_EQ(doc.error(), "");
        EXPECT_EQ(to_xml(doc.root()), to_xml(plain.root()));
        EXPECT_NE(doc.record()->utf8, nullptr);
    }
}

TEST(XtreeParse, Utf16Conversion) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {std::string("\xFF\xFE"
                     "A\0\xE9\0",
                     6),
         "A\xC3\xA9"},
        {std::string("\xFE\xFF"
                     "\0A\x4E\x2D",
                     6),
         "A\xE4\xB8\xAD"},
        {std::string("\xFF\xFE"
                     "\x3D\xD8\x00\xDE",
                     6),
         "\xF0\x9F\x98\x80"},  // a pair
        {std::string("\xFF\xFE"
                     "A\0\x00\xD8",
                     6),
         "A\xED\xA0\x80"},  // lone, at the end
        {std::string("\xFF\xFE"
                     "A\0B",
                     5),
         "A"},  // an odd last byte is no unit
    };
    for (const Case& c : cases) {
        std::string in = c.in;
        char* s = in.data();
        size_t len = in.size();
        char* out = xtree_str2utf8(&s, &len);
        EXPECT_EQ(s, out);
        EXPECT_EQ(std::string(out, len), c.out);
        free(out);
    }
}

TEST(XtreeParse, Utf16WithOnlyAMarkIsEmpty) {
    Doc doc("\xFF\xFE");
    EXPECT_EQ(doc.error(), error_at(1, "root tag missing"));
}

TEST(XtreeParse, CreateWithBufOwnsTheBufferAndReportsFailure) {
    struct Case {
        const char* xml;
        bool failed;
        const char* error;
    } cases[] = {
        {"<r>", true, "[error near line 1]: unclosed tag <r>"},
        {"<r><k>1</k></r>", false, ""},
    };
    for (const Case& c : cases) {
        char* buf = strdup(c.xml);
        bool failed = !c.failed;
        testing::internal::CaptureStdout();
        xtree_t doc = xtree_create_with_buf(buf, strlen(c.xml), &failed);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(failed, c.failed);
        EXPECT_STREQ(xtree_error(doc), c.error);
        EXPECT_EQ(printed, std::string("xml error: =") + c.error + " \n");
        EXPECT_EQ(reinterpret_cast<xtree_root_t>(doc)->owns_source, -1);
        xtree_free(doc);  // frees buf too; the sanitizer build sees a leak or double free
    }
    testing::internal::CaptureStdout();
    xtree_free(xtree_create_with_buf(strdup("<r/>"), 4, nullptr));
    testing::internal::GetCapturedStdout();
}

TEST(XtreeParse, ParseFpReadsAWholeFile) {
    std::string xml = "<r>";
    for (int i = 0; i < 300; i++)
        xml += "<k i=\"" + std::to_string(i) + "\">v</k>";
    xml += "</r>";
    auto path = std::filesystem::temp_directory_path() / "xtree_parse_fp.xml";
    FILE* out = fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    fwrite(xml.data(), 1, xml.size(), out);
    fclose(out);
    FILE* in = fopen(path.c_str(), "rb");
    xtree_t doc = xtree_parse_fp(in);
    fclose(in);
    std::filesystem::remove(path);
    EXPECT_STREQ(xtree_error(doc), "");
    EXPECT_EQ(to_xml(doc), xml);
    xtree_free(doc);
}

TEST(XtreeParse, ParentWithManyChildren) {
    std::string xml = "<r>";
    for (int i = 0; i < 200000; i++)
        xml += i % 3 ? "<a/>" : "<b>x</b>";
    xml += "</r>";
    Doc doc(xml);
    ASSERT_EQ(doc.error(), "");
    xtree_test::expect_chains(doc.root());
    EXPECT_EQ(xtree_idx(xtree_child(doc.root(), "b"), 66666)->offset, 0u);
    EXPECT_EQ(xtree_idx(xtree_child(doc.root(), "b"), 66667), nullptr);
}

TEST(XtreeParse, ParentWithManyDistinctNames) {
    const int n = 50000;
    std::string xml = "<r>";
    for (int i = 0; i < n; i++)
        xml += "<n" + std::to_string(i) + "/>";
    xml += "<n7/><n49999/></r>";  // two names seen before, deep in the table
    Doc doc(xml);
    ASSERT_EQ(doc.error(), "");
    std::vector<xtree_t> firsts = xtree_test::follow(doc->child, &xtree::sibling);
    ASSERT_EQ(firsts.size(), size_t(n));
    for (int i = 0; i < n; i++) {
        ASSERT_EQ(std::string(firsts[i]->name), "n" + std::to_string(i));
        EXPECT_EQ(firsts[i]->next != nullptr, i == 7 || i == n - 1) << i;
    }
    EXPECT_EQ(xtree_child(doc.root(), "n49999")->next->ordered, nullptr);  // the last tag
}

// Many names that agree in their first bytes, repeated in no order, with text between them
// and nested tags that have many names themselves; then the same text cut short, where the
// tags still open keep their chains too.
TEST(XtreeParse, ManyNamesAlikeInTheirFirstBytesWithRepeats) {
    std::mt19937 random(5);
    std::string xml = "<r>";
    for (int i = 0; i < 3000; i++) {
        std::string name = "achievement_counter_" + std::to_string(random() % 500);
        xml += "<" + name + "> ";
        for (int j = 0; i % 100 == 0 && j < 60; j++) {
            std::string inner = "inner_name_" + std::to_string(j % 45);
            xml += "<" + inner + "></" + inner + ">";
        }
        xml += "</" + name + ">\n";
    }
    xml += "</r>";
    Doc doc(xml);
    ASSERT_EQ(doc.error(), "");
    xtree_test::expect_chains(doc.root());
    xtree_test::expect_chains(doc->child);
    EXPECT_TRUE(to_xml(doc.root()) == xml);

    // Cut where a tag with 40 subtag names is still open, as is the root.
    Doc partial(xml.substr(0, xml.find("<inner_name_40>", xml.size() * 2 / 3)));
    EXPECT_NE(partial.error(), "");
    xtree_test::expect_chains(partial.root());
    for (xtree_t t = partial->child; t; t = t->ordered)
        if (t->child) xtree_test::expect_chains(t);
}

TEST(XtreeParse, DeepNestingIsFreedAndWrittenWithoutRecursion) {
    std::string xml;
    for (int i = 0; i < 100000; i++)
        xml += "<d>";
    for (int i = 0; i < 100000; i++)
        xml += "</d>";
    Doc doc(xml);
    ASSERT_EQ(doc.error(), "");
    EXPECT_EQ(to_xml(doc.root()), xml);
}

}  // namespace
