// Bone poses: sampling a bone's key frames at a playhead and building its transform.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/nodes/armature_data.h"

namespace engine {

// A bone's offset from its rest pose at one moment.
struct BonePose {
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    float opacity = 255;
};

// The pose at a (fractional) frame: held before the first and after the last key, linear
// between a tweened key and the next, held after a key without tween. No keys: rest pose.
BonePose sampleBoneKeys(const std::vector<BoneKey>& keys, float frame);

// Parent bone space ← bone space for the rest pose changed by `pose` (rotation clockwise).
AffineTransform boneLocalTransform(const BoneData& rest, const BonePose& pose);

}  // namespace engine
