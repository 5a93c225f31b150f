// The two fonts, copied from Debian's font packages with their licences.
#pragma once

#include <string>

namespace assetgen {

bool copyFonts(const std::string& root);

}  // namespace assetgen
