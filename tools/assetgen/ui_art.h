// The sprite frames of the three game atlases, grouped by where they are used.
#pragma once

#include <vector>

#include "tools/assetgen/atlas.h"

namespace assetgen {

std::vector<Sprite> buttonSprites();    // round buttons and the video pill
std::vector<Sprite> bonusSprites();     // coin, freeze, magnet, crowns, beams, clock, bars
std::vector<Sprite> shopSprites();      // item frame, selection, lock, tab, panel, egg icon
std::vector<Sprite> effectSprites();    // snow caps, tutorial hand and spot, banner band
std::vector<Sprite> particleSprites();  // the soft dots, stars and flakes particles draw

}  // namespace assetgen
