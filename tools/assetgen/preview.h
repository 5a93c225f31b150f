// The generator's own preview sheets, for checking the art without the engine.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/armature.h"
#include "tools/assetgen/atlas.h"

namespace assetgen {

// Each egg: its rest pose, then five poses of each of its three animations.
bool writeEggPreview(const std::vector<ArmatureArt>& eggs, const ArmatureArt& magnet,
                     const std::string& dir);
// The frames of an atlas on a checkered backdrop.
bool writeAtlasPreview(const std::vector<Sprite>& sprites, const std::string& path);

}  // namespace assetgen
