// The ten egg designs, in egg-index order.
#pragma once

#include <vector>

#include "tools/assetgen/egg_kit.h"

namespace assetgen {

std::vector<EggDesign> eggDesigns();

// The designs, one function each (eggs_sweet.cpp and eggs_wild.cpp).
EggDesign purpleNibbler();
EggDesign quailEgg();
EggDesign chickenEgg();
EggDesign blueCyclops();
EggDesign coolEgg();
EggDesign girlEgg();
EggDesign blueberryEgg();
EggDesign dragonEgg();
EggDesign frecklesEgg();
EggDesign fabergeEgg();

}  // namespace assetgen
