// Bone poses from key frames.
#include "engine/nodes/armature_pose.h"

#include <cmath>

namespace engine {

namespace {

BonePose poseOf(const BoneKey& key) {
    return {key.x, key.y, key.scaleX, key.scaleY, key.rotation, key.opacity};
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

BonePose sampleBoneKeys(const std::vector<BoneKey>& keys, float frame) {
    if (keys.empty()) return {};
    if (frame <= keys.front().frame) return poseOf(keys.front());
    size_t next = 1;
    while (next < keys.size() && keys[next].frame <= frame)
        ++next;
    const BoneKey& from = keys[next - 1];
    if (next == keys.size() || !from.tween) return poseOf(from);
    const BoneKey& to = keys[next];
    float t = (frame - from.frame) / float(to.frame - from.frame);
    return {mix(from.x, to.x, t),
            mix(from.y, to.y, t),
            mix(from.scaleX, to.scaleX, t),
            mix(from.scaleY, to.scaleY, t),
            mix(from.rotation, to.rotation, t),
            mix(from.opacity, to.opacity, t)};
}

AffineTransform boneLocalTransform(const BoneData& rest, const BonePose& pose) {
    float radians = -(rest.rotation + pose.rotation) * 3.14159265358979f / 180;
    float sx = rest.scaleX * pose.scaleX, sy = rest.scaleY * pose.scaleY;
    float cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine * sx, sine * sx, -sine * sy, cosine * sy, rest.x + pose.x, rest.y + pose.y};
}

}  // namespace engine
