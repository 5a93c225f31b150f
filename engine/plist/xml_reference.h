// Decoding XML character references: the five named entities and numeric ones, to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `reference` is the text between '&' and ';' ("amp", "#233", "#x41"). Appends the
// character to `out`; false for an unknown entity or a code point outside Unicode.
bool decodeXmlReference(std::string_view reference, std::string& out);

}  // namespace engine
