// Reads XML property lists: the elements plist, dict, key, string, integer, real, true,
// false and array, with comments, the XML declaration, a doctype and the five named and
// numeric character references.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/plist/plist_value.h"

namespace engine {

// The root value, or nullopt with `error` describing what was wrong and where.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error);

// Loads and parses a file found through FileUtils; nullopt and one log line naming the file
// when it is missing or malformed.
std::optional<PlistValue> loadPlistFile(const std::string& filename);

}  // namespace engine
