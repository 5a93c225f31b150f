// Helpers for the tree's tests: a parsed document that owns a copy of its text, the
// serialised form of a tag, and a check of the chain invariants under one parent.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "storage/xtree.h"

namespace xtree_test {

// Parses a private copy of `text` (all of its bytes, zeros included).
class Doc {
public:
    explicit Doc(const std::string& text) : buf_(static_cast<char*>(malloc(text.size() + 1))) {
        memcpy(buf_, text.data(), text.size());
        buf_[text.size()] = 0;
        root_ = xtree_parse_str(buf_, text.size());
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    ~Doc() {
        xtree_free(root_);
        free(buf_);
    }
    xtree_t root() const { return root_; }
    xtree_root_t record() const { return reinterpret_cast<xtree_root_t>(root_); }
    std::string error() const { return xtree_error(root_); }
    xtree_t operator->() const { return root_; }

private:
    char* buf_;
    xtree_t root_;
};

inline std::string to_xml(xtree_t tag) {
    char* s = xtree_toxml(tag);
    std::string out(s);
    free(s);
    return out;
}

inline std::string error_at(int line, const std::string& message) {
    return "[error near line " + std::to_string(line) + "]: " + message;
}

inline std::vector<xtree_t> follow(xtree_t from, xtree_t xtree::*link) {
    std::vector<xtree_t> out;
    for (xtree_t t = from; t; t = t->*link)
        out.push_back(t);
    return out;
}

// The invariants every parent keeps: ordered by offset; one sibling entry per name, the
// first of that name, in document order; next visiting the rest of each name in order.
inline void expect_chains(xtree_t parent) {
    std::vector<xtree_t> ordered = follow(parent->child, &xtree::ordered);
    std::vector<xtree_t> firsts;
    for (size_t i = 0; i < ordered.size(); i++) {
        EXPECT_EQ(ordered[i]->parent, parent);
        if (i) {
            EXPECT_LE(ordered[i - 1]->offset, ordered[i]->offset);
        }
        bool first = true;
        for (xtree_t f : firsts)
            first = first && strcmp(f->name, ordered[i]->name) != 0;
        if (first) firsts.push_back(ordered[i]);
    }
    EXPECT_EQ(follow(parent->child, &xtree::sibling), firsts);
    for (xtree_t f : firsts) {
        std::vector<xtree_t> same;
        for (xtree_t t : ordered)
            if (strcmp(t->name, f->name) == 0) same.push_back(t);
        EXPECT_EQ(follow(f, &xtree::next), same) << "name group " << f->name;
    }
}

}  // namespace xtree_test
