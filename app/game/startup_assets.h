// The files without which the game has nothing to show: the atlases and their pictures, the
// background, the texts, the fonts and every egg's armature.
#pragma once

#include <string>

// The first of them that the asset search paths do not hold; empty when all are there.
std::string firstMissingStartupAsset();
