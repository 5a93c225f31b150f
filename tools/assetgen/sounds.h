// The game's sounds, synthesised with sox into "audio/" under the output root.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Every sound file name the game plays, "audio/..." (the effects, the jingles and the music).
std::vector<std::string> soundNames();
bool writeSounds(const std::string& root);

}  // namespace assetgen
