// The four chains under a parent after inserts at any offset, and after cutting tags out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/storage/xtree/xtree_test_util.h"

using xtree_test::expect_chains;
using xtree_test::follow;

namespace {

struct Insert {
    const char* name;
    size_t offset;
};

// Inserts in the order given under a new root, then checks the document order (by
// offset, equal offsets in insertion order) and the other chains.
void expect_inserts(const std::vector<Insert>& inserts) {
    xtree_t root = xtree_new("r");
    std::vector<std::pair<size_t, xtree_t>> made;
    for (const Insert& in : inserts)
        made.push_back({in.offset, xtree_add_child(root, in.name, in.offset)});
    std::stable_sort(made.begin(), made.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<xtree_t> order;
    for (auto& m : made)
        order.push_back(m.second);
    EXPECT_EQ(follow(root->child, &xtree::ordered), order);
    expect_chains(root);
    xtree_free(root);
}

TEST(XtreeChains, InsertsAtVariousOffsets) {
    const std::vector<std::vector<Insert>> cases = {
        {{"a", 0}, {"b", 0}, {"a", 0}},            // appends at one offset
        {{"a", 5}, {"b", 3}, {"a", 1}},            // each goes in front
        {{"a", 2}, {"a", 1}, {"b", 0}, {"a", 0}},  // new first of a name, old first was head
        {{"x", 1}, {"a", 4}, {"b", 2}, {"a", 3}, {"b", 9}, {"x", 0}},
        {{"a", 3}, {"b", 3}, {"a", 3}, {"c", 1}, {"b", 1}, {"a", 2}},
    };
    for (const auto& inserts : cases)
        expect_inserts(inserts);
}

TEST(XtreeChains, RandomInsertsKeepEveryInvariant) {
    std::mt19937 rng(7);
    const char* names[] = {"a", "b", "c", "d"};
    for (int round = 0; round < 50; round++) {
        std::vector<Insert> inserts;
        for (int i = 0; i < 40; i++)
            inserts.push_back({names[rng() % 4], rng() % 6});
        expect_inserts(inserts);
    }
}

TEST(XtreeChains, InsertedTagsGetTheirParentAndOffset) {
    xtree_t root = xtree_new("r");
    xtree_t a = xtree_add_child(root, "a", 7);
    EXPECT_EQ(a->parent, root);
    EXPECT_EQ(a->offset, 7u);
    EXPECT_STREQ(a->text, "");
    EXPECT_EQ(a->attributes, XTREE_NIL);
    EXPECT_EQ(xtree_add_child(nullptr, "a", 0), nullptr);
    EXPECT_EQ(xtree_insert(nullptr, root, 0), nullptr);
    xtree_free(root);
}

// Cuts tags (by their position in document order) one after another.
struct CutCase {
    std::vector<const char*> names;
    std::vector<int> cuts;
};

TEST(XtreeChains, CuttingKeepsEveryInvariant) {
    const std::vector<CutCase> cases = {
        {{"a", "a", "b"}, {0}},       // head with its follower right after it
        {{"a", "b", "a"}, {0}},       // head, follower further on
        {{"a", "b", "c", "a"}, {0}},  // follower after another first-of-name
        {{"x", "a", "b", "a"}, {1}},  // first of a name, not the head
        {{"a", "b", "a", "a"}, {2}},  // middle of a name group
        {{"a", "b", "a"}, {2}},       // last tag
        {{"a"}, {0}},                 // only child
        {{"a", "b", "a", "c", "b", "a"}, {0, 0, 1}},
    };
    for (const CutCase& c : cases) {
        xtree_t root = xtree_new("r");
        for (const char* n : c.names)
            xtree_add_child(root, n, 0);
        for (int index : c.cuts) {
            std::vector<xtree_t> order = follow(root->child, &xtree::ordered);
            xtree_t cut = xtree_cut(order[index]);
            EXPECT_EQ(cut->parent, root);
            EXPECT_EQ(cut->next, nullptr);
            EXPECT_EQ(cut->sibling, nullptr);
            EXPECT_EQ(cut->ordered, nullptr);
            order.erase(order.begin() + index);
            EXPECT_EQ(follow(root->child, &xtree::ordered), order);
            expect_chains(root);
            xtree_free(cut);
        }
        xtree_free(root);
    }
}

TEST(XtreeChains, AfterCuttingTheFirstOfANameTheSecondIsFound) {
    xtree_test::Doc doc("<r><a>1</a><b/><a>2</a></r>");
    xtree_t first = xtree_child(doc.root(), "a");
    xtree_free(xtree_cut(first));
    ASSERT_NE(xtree_child(doc.root(), "a"), nullptr);
    EXPECT_STREQ(xtree_child(doc.root(), "a")->text, "2");
    EXPECT_EQ(xtree_cut(nullptr), nullptr);
}

TEST(XtreeChains, RandomCutsAndInserts) {
    std::mt19937 rng(11);
    const char* names[] = {"a", "b", "c"};
    xtree_t root = xtree_new("r");
    for (int step = 0; step < 400; step++) {
        std::vector<xtree_t> order = follow(root->child, &xtree::ordered);
        if (!order.empty() && rng() % 3 == 0)
            xtree_free(xtree_cut(order[rng() % order.size()]));
        else
            xtree_add_child(root, names[rng() % 3], rng() % 5);
        expect_chains(root);
    }
    xtree_free(root);
}

}  // namespace
