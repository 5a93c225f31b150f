// Editing: texts and attributes with their ownership, on built trees and on parsed ones
// whose attribute lists live in the document. The sanitizer build catches every leak and
// double free here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::Doc;
using xtree_test::to_xml;

namespace {

std::string attributes_of(xtree_t tag) {
    std::string out;
    for (size_t i = 0; tag->attributes[i]; i += 2)
        out += std::string(tag->attributes[i]) + "=" + tag->attributes[i + 1] + ";";
    return out;
}

TEST(XtreeEdit, SetReplaceAndRemoveAttributes) {
    for (const char* xml : {"<r/>", "<r a='1' b='2' c='3'/>"}) {
        Doc doc(xml);
        xtree_t r = doc.root();
        xtree_set_attr(r, "a", "1");
        xtree_set_attr(r, "b", "2");
        xtree_set_attr(r, "c", "3");
        EXPECT_EQ(attributes_of(r), "a=1;b=2;c=3;");
        xtree_set_attr(r, "b", "two");  // keeps its place
        EXPECT_EQ(attributes_of(r), "a=1;b=two;c=3;");
        xtree_set_attr(r, "a", nullptr);  // the others keep their order
        EXPECT_EQ(attributes_of(r), "b=two;c=3;");
        xtree_set_attr(r, "d", "4");
        EXPECT_EQ(attributes_of(r), "b=two;c=3;d=4;");
        xtree_set_flag(r, XTREE_TAKES_ATTR);
        xtree_set_attr(r, "zz", nullptr);  // absent: nothing changes, the bit stays
        EXPECT_EQ(attributes_of(r), "b=two;c=3;d=4;");
        EXPECT_NE(r->flags & XTREE_TAKES_ATTR, 0);
        r->flags &= short(~XTREE_TAKES_ATTR);
        xtree_set_attr(r, "b", nullptr);
        xtree_set_attr(r, "c", nullptr);
        xtree_set_attr(r, "d", nullptr);
        EXPECT_EQ(attributes_of(r), "");
        EXPECT_EQ(to_xml(r), "<r></r>");
    }
}

TEST(XtreeEdit, OwnedNamesAndValuesAreFreedOnReplaceRemoveAndFree) {
    Doc doc("<r keep='k'/>");
    xtree_t r = doc.root();
    xtree_set_flag(r, XTREE_TAKES_ATTR);
    xtree_set_attr(r, strdup("n"), strdup("v1"));
    EXPECT_EQ(r->flags & XTREE_TAKES_ATTR, 0);  // one call only
    char* owners = r->attributes[2 * 2 + 1];
    EXPECT_EQ(owners[0], ' ');
    EXPECT_EQ(uint8_t(owners[1]), 0xC0);  // name and value owned
    xtree_set_flag(r, XTREE_TAKES_ATTR);
    xtree_set_attr(r, strdup("n"), strdup("v2"));  // the given name is freed, v1 too
    EXPECT_STREQ(xtree_attr(r, "n"), "v2");
    xtree_set_attr(r, "n", "borrowed");  // v2 freed, the value is now borrowed
    EXPECT_EQ(uint8_t(r->attributes[5][1]), 0x80);
    xtree_set_flag(r, XTREE_TAKES_ATTR);
    xtree_set_attr(r, strdup("m"), strdup("w"));  // freed with the document
    xtree_set_flag(r, XTREE_TAKES_ATTR);
    xtree_set_attr(r, strdup("n"), nullptr);  // removed: owned name freed
    EXPECT_EQ(xtree_attr(r, "n"), nullptr);
    EXPECT_EQ(attributes_of(r), "keep=k;m=w;");
}

TEST(XtreeEdit, TextsAndFlags) {
    xtree_t root = xtree_new("r");
    xtree_t k = xtree_add_child(root, "k", 0);
    xtree_set_txt(k, strdup("heap"));
    xtree_set_flag(k, XTREE_OWNS_TEXT);
    xtree_set_txt(k, "literal");  // the heap text is freed
    EXPECT_STREQ(k->text, "literal");
    EXPECT_EQ(k->flags & XTREE_OWNS_TEXT, 0);
    xtree_set_txt(k, strdup("kept"));
    xtree_set_flag(k, XTREE_OWNS_TEXT);  // freed with the tree
    xtree_t named = xtree_add_child(root, strdup("owned"), 0);
    xtree_set_flag(named, XTREE_OWNS_NAME);
    EXPECT_EQ(xtree_set_txt(nullptr, "x"), nullptr);
    EXPECT_EQ(xtree_set_flag(nullptr, 1), nullptr);
    EXPECT_EQ(xtree_set_attr(nullptr, "a", "b"), nullptr);
    EXPECT_EQ(to_xml(root), "<r><k>kept</k><owned></owned></r>");
    xtree_free(root);
}

TEST(XtreeEdit, ParsedTextsAndValuesCanBeReplaced) {
    Doc doc("<r v='a&amp;b'>x<k>y</k>z</r>");
    xtree_t r = doc.root();
    xtree_set_txt(r, "new");
    xtree_set_attr(r, "v", "w");
    xtree_t k = xtree_child(r, "k");
    xtree_set_txt(k, strdup("owned"));
    xtree_set_flag(k, XTREE_OWNS_TEXT);
    // k keeps its offset 1 in the parent's text
    EXPECT_EQ(to_xml(r), "<r v=\"w\">n<k>owned</k>ew</r>");
}

TEST(XtreeEdit, TagsAddedToAParsedDocumentAreFreedWithIt) {
    Doc doc("<r><a/></r>");
    xtree_t k = xtree_add_child(doc.root(), strdup("k"), 0);
    xtree_set_flag(k, XTREE_OWNS_NAME);
    xtree_set_txt(k, strdup("v"));
    xtree_set_flag(k, XTREE_OWNS_TEXT);
    xtree_t inner = xtree_add_child(xtree_child(doc.root(), "a"), "inner", 0);
    xtree_set_flag(inner, XTREE_TAKES_ATTR);
    xtree_set_attr(inner, strdup("n"), strdup("v"));
    EXPECT_EQ(to_xml(doc.root()), "<r><a><inner n=\"v\"></inner></a><k>v</k></r>");
}

TEST(XtreeEdit, FreeingNullAndNil) {
    xtree_free(nullptr);
    xtree_free_attr(nullptr);
    xtree_free_attr(XTREE_NIL);
    EXPECT_EQ(XTREE_NIL[0], nullptr);
}

}  // namespace
