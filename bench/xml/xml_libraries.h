// The parsers compared by the XML benchmarks, each behind the same small interface: ours,
// pugixml, tinyxml2, expat (events only, no tree), libxml2, and a plain scan for '<'.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace xml_bench {

struct Library {
    const char* name;
    bool in_place;  // modifies its buffer, so every parse needs a fresh copy
    // One parse of n bytes, keeping blank text, and the freeing of the tree.
    void (*parse_and_free)(char* buf, size_t n);
    // Builds a tree from the text once, then writes it compactly once per iteration;
    // null for libraries that build no tree.
    void (*serialise)(benchmark::State& state, const std::string& text);
};

const std::vector<Library>& libraries();

}  // namespace xml_bench
