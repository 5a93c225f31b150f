// The writer: escaping, text interleaved with subtags, instructions, single subtags, built
// trees, and round trips through the parser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::Doc;
using xtree_test::to_xml;

namespace {

std::string encode(const char* text, size_t len, bool attribute) {
    size_t used = 0, size = 1024;
    char* out = static_cast<char*>(malloc(size));
    out = xtree_ampencode(text, len, &out, &used, &size, attribute);
    std::string result(out, used);
    free(out);
    return result;
}

TEST(XtreeWrite, EscapingTables) {
    const char* all = "&<>\"'\t\n\rz";
    EXPECT_EQ(encode(all, size_t(-1), false), "&amp;&lt;&gt;\"'\t\n&#xD;z");
    EXPECT_EQ(encode(all, size_t(-1), true), "&amp;&lt;&gt;&quot;'&#x9;&#xA;&#xD;z");
    EXPECT_EQ(encode("\x08", size_t(-1), false), "\x08");
    EXPECT_EQ(encode("\x08", size_t(-1), true), "&#x8;");  // else read back as a space
    EXPECT_EQ(encode(all, 2, false), "&amp;&lt;");         // a length limit
    EXPECT_EQ(encode("ab\0cd", 5, false), "ab");           // a zero byte ends the input
}

TEST(XtreeWrite, EscapingGrowsTheBuffer) {
    std::string text(5000, '&');
    size_t used = 0, size = 16;
    char* out = static_cast<char*>(malloc(size));
    out = xtree_ampencode(text.c_str(), size_t(-1), &out, &used, &size, 0);
    EXPECT_EQ(used, 25000u);
    EXPECT_EQ(size % 1024, 0u);
    EXPECT_GE(size, used + 1);
    free(out);
}

TEST(XtreeWrite, TextAndSubtagsInterleave) {
    Doc doc("<r>one<c/>two</r>");
    EXPECT_EQ(to_xml(doc.root()), "<r>one<c></c>two</r>");
}

TEST(XtreeWrite, InstructionsBeforeAndAfterTheRoot) {
    Doc doc("<?a x?><r/><?b?>");
    EXPECT_EQ(to_xml(doc.root()), "<?a x?>\n<r></r>\n<?b?>");
}

TEST(XtreeWrite, ASubtagIsWrittenAlone) {
    Doc doc("<r>before<k a='1'>in<s/>side</k>after<k/><?p i?></r>");
    xtree_t k = xtree_child(doc.root(), "k");
    EXPECT_EQ(to_xml(k), "<k a=\"1\">in<s></s>side</k>");
    EXPECT_EQ(k->parent, doc.root());  // restored
    EXPECT_NE(k->ordered, nullptr);
}

TEST(XtreeWrite, BuiltTrees) {
    xtree_t root = xtree_new("root");
    xtree_t a = xtree_add_child(root, "a", 0);
    xtree_add_child(root, "b", 0);
    xtree_set_txt(a, "x<y");
    xtree_set_attr(a, "q", "\"'\t");
    EXPECT_EQ(to_xml(root), "<root><a q=\"&quot;'&#x9;\">x&lt;y</a><b></b></root>");
    xtree_set_txt(root, "ab");
    xtree_add_child(root, "late", 10);  // beyond the text: written after it
    EXPECT_EQ(to_xml(root), "<root><a q=\"&quot;'&#x9;\">x&lt;y</a><b></b>ab<late></late></root>");
    xtree_free(root);
}

TEST(XtreeWrite, NothingToWrite) {
    char* s = xtree_toxml(nullptr);
    EXPECT_STREQ(s, "");
    free(s);
    Doc empty("");
    EXPECT_EQ(to_xml(empty.root()), "");
}

TEST(XtreeWrite, RoundTrips) {
    const char* cases[] = {
        "<r/>",
        "<r>\n  <a k='v'>t &amp; u</a>\n  <b/>\n</r>\n",
        "<?x-stylesheet href='a'?>\n<r><?mid?>a<b>&#xD;&lt;</b>c</r>\n<?tail t?>",
        "<r a='&#9;&#10;&#13;&quot;' b=\"'\" c>x<![CDATA[<>&]]>y<!-- c -->z</r>",
        "<!DOCTYPE r [<!ENTITY e 'E&amp;'><!ATTLIST r d CDATA 'dv'>]><r>&e;</r>",
        "<r><a/><b/><a/>\xC3\xA9</r>",
        "<r><a>\n<b>",                     // a partial tree is written whole
        "<Y x1 \"&,,x0;&-->p; &#x08;\">",  // a referenced 0x08 in a value
    };
    for (const char* xml : cases) {
        Doc first(xml);
        std::string once = to_xml(first.root());
        Doc second(once);
        EXPECT_EQ(second.error(), "") << once;
        EXPECT_EQ(to_xml(second.root()), once) << xml;
    }
}

// Lookups find only the first attribute of a name, so only it is written: with a few
// attributes, and with more than a tag usually has (where the writer hashes the names).
TEST(XtreeWrite, OnlyTheFirstAttributeOfANameIsWrittenHoweverManyThereAre) {
    for (int count : {2, 16, 17, 5000}) {
        std::string xml = "<r", expected = "<r";
        for (int i = 0; i < count; ++i) {
            // Appended piece by piece: GCC 12 warns falsely about "n" + ... in optimised builds.
            std::string name = "n", value = std::to_string(i);
            name += std::to_string(i % (count / 2 + 1));
            xml.append(" ").append(name).append("='").append(value).append("'");
            if (i <= count / 2)
                expected.append(" ").append(name).append("=\"").append(value).append("\"");
        }
        Doc doc(xml + "/>");
        EXPECT_EQ(to_xml(doc.root()), expected + "></r>") << count;
    }
}

TEST(XtreeWrite, DefaultsAreWrittenWhenTheTagDoesNotSetThemHoweverManyAreDeclared) {
    for (int count : {3, 40}) {
        std::string declared, own, expected;
        for (int i = 0; i < count; ++i)
            declared += " d" + std::to_string(i) + " CDATA 'v" + std::to_string(i) + "'";
        declared += " d1 CDATA 'again'";  // declared twice: lookups find the first
        for (int i = 0; i < count; i += 2) {
            own += " d" + std::to_string(i) + "='own'";
            expected += " d" + std::to_string(i) + "=\"own\"";
        }
        for (int i = 1; i < count; i += 2)
            expected += " d" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
        Doc doc("<!DOCTYPE r [<!ATTLIST r" + declared + ">]><r" + own + "/>");
        EXPECT_EQ(to_xml(doc.root()), "<r" + expected + "></r>") << count;
    }
}

}  // namespace
