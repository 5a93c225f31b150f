// Lookups by name, index and path; attributes; a document's error from any tag.
#include <gtest/gtest.h>

#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::Doc;
using xtree_test::follow;

namespace {

TEST(XtreeLookup, ChainsOfRepeatedNames) {
    Doc doc("<r><a/><b/><a/></r>");
    xtree_t r = doc.root();
    xtree_t a1 = r->child;
    xtree_t b = a1->ordered;
    xtree_t a2 = b->ordered;
    EXPECT_STREQ(a1->name, "a");
    EXPECT_EQ(follow(r->child, &xtree::sibling), (std::vector<xtree_t>{a1, b}));
    EXPECT_EQ(a1->next, a2);
    EXPECT_EQ(follow(r->child, &xtree::ordered), (std::vector<xtree_t>{a1, b, a2}));
    EXPECT_EQ(xtree_child(r, "a"), a1);
    EXPECT_EQ(xtree_child(r, "b"), b);
    EXPECT_EQ(xtree_child(r, "c"), nullptr);
    EXPECT_EQ(xtree_child(r, nullptr), nullptr);
    EXPECT_EQ(xtree_child(nullptr, "a"), nullptr);
}

TEST(XtreeLookup, IndexAlongTheNextChain) {
    Doc doc("<r><a/><b/><a/></r>");
    xtree_t a1 = doc->child;
    xtree_t a2 = a1->next;
    struct Case {
        int index;
        xtree_t idx;
        xtree_t or_last;
    } cases[] = {
        {0, a1, a1}, {1, a2, a2}, {2, nullptr, a2}, {5, nullptr, a2}, {-1, nullptr, a2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xtree_idx(a1, c.index), c.idx) << c.index;
        EXPECT_EQ(xtree_idx_or_last(a1, c.index), c.or_last) << c.index;
    }
    EXPECT_EQ(xtree_idx(nullptr, 0), nullptr);
    EXPECT_EQ(xtree_idx_or_last(nullptr, 3), nullptr);
}

TEST(XtreeLookup, PathLookups) {
    Doc doc("<r><a/><b><c>1</c><c>2</c></b><a><c>3</c></a></r>");
    xtree_t r = doc.root();
    xtree_t a2 = r->child->next;
    const char* end = nullptr;
    EXPECT_EQ(xtree_get(r, "a", 1, ""), a2);
    EXPECT_EQ(xtree_get(r, "a", 1, end), a2);
    EXPECT_STREQ(xtree_get(r, "b", 0, "c", 1, "")->text, "2");
    EXPECT_STREQ(xtree_get(r, "a", 1, "c", 0, end)->text, "3");
    EXPECT_EQ(xtree_get(r, "a", -1, "c", 0, end), r->child);  // a negative index stops
    EXPECT_EQ(xtree_get(r, "a", 2, "c", 0, end), nullptr);
    EXPECT_EQ(xtree_get(r, "x", 0, "c", 0, end), nullptr);
    EXPECT_EQ(xtree_get(r, end), r);
    EXPECT_STREQ(xtree_get(r, "b", 0, "c", 0, end)->text, "1");  // through xtree_vget
}

TEST(XtreeLookup, AttributesTakeTheFirstOfAName) {
    Doc doc("<r a='1' b='2' a='3'/>");
    EXPECT_STREQ(xtree_attr(doc.root(), "a"), "1");
    EXPECT_STREQ(xtree_attr(doc.root(), "b"), "2");
    EXPECT_EQ(xtree_attr(doc.root(), "c"), nullptr);
    EXPECT_EQ(xtree_attr(nullptr, "a"), nullptr);
    EXPECT_EQ(xtree_attr(doc.root(), nullptr), nullptr);
}

TEST(XtreeLookup, ErrorFromAnyTagOfTheDocument) {
    Doc doc("<r><a><b/>");
    xtree_t b = xtree_get(doc.root(), "a", 0, "b", 0, "");
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(xtree_error(b), "[error near line 1]: unclosed tag <a>");
}

TEST(XtreeLookup, SpaceIsOnlyBackspace) {
    EXPECT_TRUE(is_space('\x08'));
    for (char c : {' ', '\t', '\n', '\r', '\0', 'a'})
        EXPECT_FALSE(is_space(c)) << int(c);
}

}  // namespace
