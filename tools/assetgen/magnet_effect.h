// The magnet's aura around the egg: a pulsing glow and widening rings, one looped animation.
#pragma once

#include "tools/assetgen/armature.h"

namespace assetgen {

ArmatureArt magnetEffect();

}  // namespace assetgen
