// Tables that exist before any code of the game runs: the egg names in egg-index order, the
// sounds the egg animations trigger, and the screen's safe area.
#pragma once

#include <array>

#include "engine/core/geometry.h"

// Each name selects an egg's armature, explosion particles and shop picture.
extern const std::array<const char*, 10> animations;
// Played by the animations' "snd<n>" frame events.
extern const std::array<const char*, 6> animSounds;
// The sprite-frame atlases, loaded in this order when the scene is built.
inline constexpr const char* kAtlases[] = {"atlas_full_0.plist", "atlas_full_1.plist",
                                           "atlas_full_2.plist"};
// Filled by the scene when it is built: origin.y is the bottom inset, height the top inset.
extern engine::Rect safeArea;
