// The parsers compared by the XML benchmarks, each behind the same small interface: ours,
// pugixml (keeping blank text like ours, and as it reads by default), tinyxml2, expat
// (events only, no tree), libxml2, and a plain scan for '<'. Each states how it reads, so
// that a table can say which pairs are like for like.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace xml_bench {

// Writing a tree back out: compact XML into memory, the text exactly as the tree holds it.
struct Writer {
    void* (*load)(const std::string& text);  // builds the tree from the text (untimed)
    void (*write)(void* tree);               // writes it once and frees the output
    void (*unload)(void* tree);
};

struct Library {
    const char* name;
    const char* flags;  // in place or from a copy; blank text between tags kept or dropped
    bool in_place;      // writes into its buffer, so every parse needs a fresh copy
    bool like_ours;     // keeps every character run in the tree, as ours does
    void (*parse_and_free)(char* buf, size_t n);
    const Writer* writer;  // null for libraries that build no tree
};

const std::vector<Library>& libraries();
const Library* find_library(const std::string& name);
// The library the ratios compare with: pugixml keeping blank text, like ours.
const Library& reference_library();

}  // namespace xml_bench
