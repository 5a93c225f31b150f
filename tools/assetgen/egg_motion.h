// The three idle animations of an egg: 0 blink, 1 bounce (squash and stretch), 2 look
// around. Each ends on its frame event "end1".."end3" and carries one sound event.
#pragma once

#include "tools/assetgen/egg_kit.h"

namespace assetgen {

void addIdleAnimations(ArmatureArt& art, const EggDesign& design);

}  // namespace assetgen
