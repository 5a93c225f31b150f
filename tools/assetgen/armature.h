// Armature data as the generator builds it: bones with their pictures, animations with key
// frames and frame events; written as .ExportJson with its atlas, and posed for previews.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/pen.h"

namespace assetgen {

struct BoneKey {
    int frame = 0;
    float x = 0, y = 0;  // design points, y up, added to the rest pose
    float scaleX = 1, scaleY = 1, rotation = 0;
    int opacity = 255;
    bool tween = true;
};

struct FrameEvent {
    int frame;
    std::string name;
};

struct Animation {
    Animation(std::string name_, int duration_) : name(std::move(name_)), duration(duration_) {}

    std::string name;
    int duration;  // frames
    bool loop = true;
    std::vector<std::pair<std::string, std::vector<BoneKey>>> tracks;  // bone -> keys
    std::vector<FrameEvent> events;

    std::vector<BoneKey>& track(const std::string& bone);
};

// One bone and how its picture is drawn. Positions are in the armature's space, design
// points, y down, origin at the armature's origin; the drawing's origin is the bone's.
struct BoneArt {
    std::string name, parent;
    Vec2 origin;
    int z = 0;
    int restOpacity = 255;  // the rest pose of previews; animations key the real opacity
    std::function<void(const Pen&)> draw;
    // Texture detail: 1 draws at the armature's full scale; 0.5 draws half as fine and
    // lets the bone's rest scale of 2 make up for it (soft glows need no more).
    float detail = 1;
};

struct ArmatureArt {
    std::string name;
    float artScale = 2;  // armature units (and full-detail texture pixels) per design point
    std::vector<BoneArt> bones;
    std::vector<Animation> animations;

    const BoneArt* bone(const std::string& name) const;
};

// Renders every bone, packs the pictures into "animations/<name>.png/.plist" and writes
// "animations/<name>.ExportJson" under `root`. False when a file cannot be written.
bool writeArmature(const ArmatureArt& art, const std::string& root);

// Draws the armature posed at `frame` of animation `index` (-1: the rest pose) with its
// origin at `pen`'s origin, in design points.
void drawPose(const ArmatureArt& art, int index, float frame, const Pen& pen);

}  // namespace assetgen
