// The music channel: the background loop "mr_clown.mp3" and the two closing jingles.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

std::vector<std::string> jingleNames();  // file names inside audio/
bool writeMusic(const std::string& root);

}  // namespace assetgen
