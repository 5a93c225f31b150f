// Armature data: the bones, animations and frame events of one `.ExportJson` file, and the
// parser that reads them (the format is described in assets/README.md).
//
// Defaults for values a file leaves out: frameRate 24; a bone's parent none, frame none
// (the bone draws nothing), z 0, x/y/rotation 0, scales 1, anchors 0.5; an animation's loop
// false and its duration one past its last key or event frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;    // index into ArmatureData::bones, -1 for a root bone
    std::string frame;  // sprite-frame name, empty for none
    int z = 0;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;  // rest pose
    float anchorX = 0.5f, anchorY = 0.5f;
};

// A key frame: the bone's offset from its rest pose.
struct BoneKey {
    int frame = 0;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    float opacity = 255;
    bool tween = false;  // interpolate linearly towards the next key
};

struct FrameEventData {
    int frame = 0;
    std::string name;
    std::string bone;
};

struct MovementData {
    std::string name;
    int duration = 1;  // frames 0 … duration - 1
    bool loop = false;
    std::vector<std::vector<BoneKey>> boneKeys;  // per bone index, ascending frame
    std::vector<FrameEventData> events;          // ascending frame, file order for ties
};

struct ArmatureData {
    std::string name;
    float frameRate = 24;
    std::vector<std::string> atlases;
    std::vector<BoneData> bones;    // file order
    std::vector<int> parentsFirst;  // bone indices, every parent before its children
    std::vector<MovementData> movements;

    // Bone indices in drawing order: ascending z, then file order.
    std::vector<int> drawOrder() const;
    int boneIndex(const std::string& boneName) const;
};

// Parses one file's text; on failure returns nullopt and sets `error` to a short reason.
std::optional<ArmatureData> parseArmatureData(const std::string& text, const std::string& name,
                                              std::string& error);

}  // namespace engine
