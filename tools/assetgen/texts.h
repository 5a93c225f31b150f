// The shipped documents: texts.xml (every text key in thirteen languages) and game.xml.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

extern const std::vector<std::string> kLanguages;  // en first
std::vector<std::string> textKeys();
std::string textsXml();
std::string gameXml();

}  // namespace assetgen
