// The three documents the XML benchmarks read, made the same way on every run: a ~10 MB
// indented catalogue, a save file of ~15 keys, and a texts document of 200 entries in 13
// languages.
#pragma once

#include <string>

namespace xml_bench {

std::string catalogue_document();  // ~10 MB: nesting, attributes, references, text
std::string save_document();       // ~400 bytes, compact, as the game writes it
std::string texts_document();      // ~100 KB

}  // namespace xml_bench
