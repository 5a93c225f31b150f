// The internal DTD: declared entities, attribute defaults and their kinds, instructions
// and the standalone flag.
#include <gtest/gtest.h>

#include <string>

#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::Doc;
using xtree_test::to_xml;

namespace {

TEST(XtreeDtd, DeclaredEntitiesExpandInTextAndAttributes) {
    Doc doc(
        "<!DOCTYPE r [\n"
        "  <!ENTITY % pre \"pa\">\n"
        "  <!ENTITY long \"a &amp; b &inner; %pre;\">\n"
        "  <!ENTITY inner '&lt;i&gt;'>\n"
        "  <!ENTITY ext SYSTEM \"ignored.xml\">\n"
        "]>\n"
        "<r v='[&long;]'>&long;|&ext;|&inner;</r>");
    ASSERT_EQ(doc.error(), "");
    EXPECT_STREQ(doc->text, "a & b <i> pa|&ext;|<i>");
    EXPECT_STREQ(xtree_attr(doc.root(), "v"), "[a & b <i> pa]");
    EXPECT_NE(doc->flags & XTREE_OWNS_TEXT, 0);  // longer than its source: a heap copy
}

TEST(XtreeDtd, AttributeDefaultsAndKinds) {
    Doc doc(
        "<!DOCTYPE r [\n"
        "<!ATTLIST r plain CDATA \"  two  spaces \" token NMTOKENS \"  a   b  \"\n"
        "            choice (x|y) 'y' fixed CDATA #FIXED 'f' implied ID #IMPLIED\n"
        "            note NOTATION (n) #REQUIRED optional CDATA #IMPLIED>\n"
        "<!ATTLIST r plain CDATA 'second'>\n"
        "<!ATTLIST k>\n"
        "]>\n"
        "<r token='  x \t  y  ' plain='  own  '/>");
    ASSERT_EQ(doc.error(), "");
    xtree_t r = doc.root();
    EXPECT_STREQ(xtree_attr(r, "token"), "x \t y");   // tokenized: spaces folded
    EXPECT_STREQ(xtree_attr(r, "plain"), "  own  ");  // CDATA: kept as written
    EXPECT_STREQ(xtree_attr(r, "choice"), "y");       // default
    EXPECT_STREQ(xtree_attr(r, "fixed"), "f");
    EXPECT_EQ(xtree_attr(r, "implied"), nullptr);   // declared without a value
    EXPECT_EQ(xtree_attr(r, "optional"), nullptr);  // CDATA #IMPLIED adds nothing
    EXPECT_EQ(xtree_attr(r, "missing"), nullptr);
    char** entry = doc.record()->defaults[0];
    EXPECT_STREQ(entry[0], "r");
    EXPECT_STREQ(entry[1], "plain");
    EXPECT_STREQ(entry[2], "  two  spaces ");
    EXPECT_STREQ(entry[3], " ");
    EXPECT_STREQ(entry[4], "token");
    EXPECT_STREQ(entry[5], "a b");
    EXPECT_STREQ(entry[6], "*");
    // Defaults are written out, the first declaration of each name.
    EXPECT_EQ(to_xml(r), "<r token=\"x &#x9; y\" plain=\"  own  \" choice=\"y\" fixed=\"f\"></r>");
}

TEST(XtreeDtd, DefaultsApplyToTagsOfThatName) {
    Doc doc("<!DOCTYPE r [<!ATTLIST k on CDATA '1'>]><r><k/><k on='0'/><j/></r>");
    ASSERT_EQ(doc.error(), "");
    xtree_t k = xtree_child(doc.root(), "k");
    EXPECT_STREQ(xtree_attr(k, "on"), "1");
    EXPECT_STREQ(xtree_attr(k->next, "on"), "0");
    EXPECT_EQ(xtree_attr(xtree_child(doc.root(), "j"), "on"), nullptr);
}

TEST(XtreeDtd, ExpansionIsBounded) {
    std::string dtd = "<!DOCTYPE r [<!ENTITY e0 \"xxxxxxxxxxxxxxxx\">";
    for (int i = 1; i < 12; i++) {
        std::string prev = "&e" + std::to_string(i - 1) + ";";
        dtd += "<!ENTITY e" + std::to_string(i) + " \"" + prev + prev + prev + prev + prev + prev +
               prev + prev + "\">";
    }
    Doc doc(dtd + "]><r>&e11;</r>");  // 16 * 8^11 bytes if expanded in full
    EXPECT_EQ(doc.error(), "");
    EXPECT_LT(strlen(doc->text), size_t(4) << 20);
}

TEST(XtreeDtd, InstructionsAreRecordedByTargetWithTheirPlace) {
    Doc doc(
        "<?xml version='1.0' standalone='yes'?>\n"
        "<?a one?><?b?>\n<r><?a  two words ?></r><?a three?>");
    ASSERT_EQ(doc.error(), "");
    EXPECT_EQ(doc.record()->standalone, 1);
    const char** a = xtree_pi(doc.root(), "a");
    ASSERT_STREQ(a[0], "one");
    ASSERT_STREQ(a[1], "two words ");
    ASSERT_STREQ(a[2], "three");
    EXPECT_EQ(a[3], nullptr);
    EXPECT_STREQ(a[4], "<>>");
    EXPECT_STREQ(xtree_pi(doc.root(), "b")[0], "");
    EXPECT_EQ(xtree_pi(doc.root(), "xml"), const_cast<const char**>(XTREE_NIL));
    EXPECT_EQ(xtree_pi(nullptr, "a"), const_cast<const char**>(XTREE_NIL));
    Doc plain("<?xml version='1.0'?><r/>");
    EXPECT_EQ(plain.record()->standalone, 0);
}

TEST(XtreeDtd, InstructionsAndCommentsInsideTheSubset) {
    Doc doc("<!DOCTYPE r [<!-- <!ENTITY no 'x'> --><?p in dtd?><!ELEMENT r ANY>]><r>&no;</r>");
    ASSERT_EQ(doc.error(), "");
    EXPECT_STREQ(doc->text, "&no;");
    EXPECT_STREQ(xtree_pi(doc.root(), "p")[0], "in dtd");
}

TEST(XtreeDtd, ParameterReferenceOutsideADeclarationEndsTheSubset) {
    Doc doc("<!DOCTYPE r [%ext; <!ENTITY e 'x'>]><r>&e;</r>");
    EXPECT_STREQ(doc->text, "&e;");
    Doc standalone(
        "<?xml version='1.0' standalone=\"yes\"?><!DOCTYPE r [%ext; <!ENTITY e 'x'>]><r>&e;</r>");
    EXPECT_STREQ(standalone->text, "x");
}

}  // namespace
