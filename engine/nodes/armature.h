// Armature: a node that draws the bones of a registered armature, posed by its animation.
//
// Bones are drawn by the armature itself, in ascending z then file order, with the
// armature's displayed colour and opacity times each bone's key-frame opacity. The node's
// space is bone space: its origin is the bones' origin, which `setPosition` places and about
// which the armature turns and scales, and children are placed in it (the anchor point stays
// (0, 0)). The content size is the size of the rectangle around the bones' frames in the rest
// pose, and the bounding box is that rectangle in the parent's space.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/media/sprite_frame.h"
#include "engine/nodes/armature_animation.h"
#include "engine/nodes/armature_data.h"

namespace engine {

class Bone {
public:
    const std::string& getName() const { return data_->name; }
    const BoneData& getData() const { return *data_; }
    // The bone's sprite frame; null when it shows none or the frame is not loaded.
    SpriteFrame* getDisplayFrame() const { return frame_.get(); }

private:
    friend class Armature;
    const BoneData* data_ = nullptr;
    RefPtr<SpriteFrame> frame_;
};

class Armature : public Node {
public:
    // The armature registered under `name` with ArmatureDataManager; an unknown name logs one
    // line and gives an empty armature of zero size (an armature whose file failed to load
    // is empty without a further line).
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);

    const std::string& getArmatureName() const { return name_; }
    ArmatureAnimation* getAnimation() { return animation_.get(); }
    Bone* getBone(const std::string& name) const;
    size_t getBoneCount() const { return bones_.size(); }
    // Armature bone space ← bone space, and the bone's opacity, for the current pose.
    AffineTransform getBoneTransform(size_t bone) const;
    float getBoneOpacity(size_t bone) const;
    // The rest-pose rectangle around the bones, in bone space.
    const Rect& getBonesRect() const { return bonesRect_; }
    Rect getBoundingBox() const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    struct Posed {
        AffineTransform transform;
        float opacity;
    };
    std::vector<Posed> pose() const;
    void fitContentToBones();

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<int> drawOrder_;
    std::unique_ptr<ArmatureAnimation> animation_;
    Rect bonesRect_;
};

}  // namespace engine
