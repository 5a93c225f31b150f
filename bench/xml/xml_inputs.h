// The documents the XML benchmarks read, made the same way on every run: a ~10 MB
// indented catalogue, a save file of ~15 keys, a texts document of 200 entries in 13
// languages, and one parent with many children of distinct names.
#pragma once

#include <string>
#include <vector>

namespace xml_bench {

std::string catalogue_document();  // ~10 MB: nesting, attributes, references, text
std::string save_document();       // ~400 bytes, compact, as the game writes it
std::string texts_document();      // ~100 KB
// `count` indented children of one parent, each of its own name, holding a short value:
// a save file with that many keys.
std::string distinct_names_document(size_t count);

struct Input {
    std::string name;
    std::string text;
    size_t children = 0;  // of the parent with distinct names; 0 for the other documents
};

// The catalogue, the save file and the texts document, in this order.
const std::vector<Input>& documents();
// The distinct-names documents, from 25,000 to 400,000 children.
const std::vector<Input>& distinct_names_documents();

}  // namespace xml_bench
