// Armature: bones, pose and drawing.
#include "engine/nodes/armature.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/armature_pose.h"

namespace engine {

namespace {

AffineTransform translation(Vec2 by) {
    return {1, 0, 0, 1, by.x, by.y};
}

// Bone space ← the frame's node space: the frame's anchor sits on the bone's origin.
AffineTransform framePlacement(const Bone& bone) {
    Size size = bone.getDisplayFrame()->getOriginalSize();
    return translation(
        {-bone.getData().anchorX * size.width, -bone.getData().anchorY * size.height});
}

}  // namespace

Armature* Armature::create(const std::string& name) {
    return createAutoreleased<Armature>(name);
}

bool Armature::init(const std::string& name) {
    name_ = name;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) log("armature: no armature named '%s' is registered", name.c_str());
    animation_ = std::make_unique<ArmatureAnimation>(*this, data_.get());
    if (!data_) return true;
    for (const BoneData& boneData : data_->bones) {
        auto bone = std::make_unique<Bone>();
        bone->data_ = &boneData;
        if (!boneData.frame.empty()) {
            bone->frame_ = SpriteFrameCache::getInstance()->getSpriteFrameByName(boneData.frame);
            if (!bone->frame_)
                log("armature: '%s' has no frame '%s' for bone '%s'", name.c_str(),
                    boneData.frame.c_str(), boneData.name.c_str());
        }
        bones_.push_back(std::move(bone));
    }
    drawOrder_ = data_->drawOrder();
    fitContentToBones();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (const auto& bone : bones_)
        if (bone->getName() == name) return bone.get();
    return nullptr;
}

std::vector<Armature::Posed> Armature::pose() const {
    std::vector<Posed> posed(bones_.size(), Posed{AffineTransform::identity(), 255});
    if (!data_) return posed;
    const MovementData* movement = animation_->currentMovement();
    float frame = animation_->getCurrentFrame();
    for (int index : data_->parentsFirst) {
        const BoneData& bone = data_->bones[index];
        BonePose offset = movement ? sampleBoneKeys(movement->boneKeys[index], frame) : BonePose{};
        AffineTransform local = boneLocalTransform(bone, offset);
        posed[index].transform = bone.parent >= 0 ? posed[bone.parent].transform * local : local;
        posed[index].opacity = offset.opacity;
    }
    return posed;
}

AffineTransform Armature::getBoneTransform(size_t bone) const {
    return bone < bones_.size() ? pose()[bone].transform : AffineTransform::identity();
}

float Armature::getBoneOpacity(size_t bone) const {
    return bone < bones_.size() ? pose()[bone].opacity : 0;
}

void Armature::fitContentToBones() {
    std::vector<Posed> rest = pose();  // no animation plays yet
    bool any = false;
    Rect bounds;
    for (size_t i = 0; i < bones_.size(); ++i) {
        SpriteFrame* frame = bones_[i]->getDisplayFrame();
        if (!frame) continue;
        Rect box = (rest[i].transform * framePlacement(*bones_[i]))
                       .applyToRect(Rect(Vec2(), frame->getOriginalSize()));
        if (!any) {
            bounds = box;
            any = true;
            continue;
        }
        float minX = std::min(bounds.getMinX(), box.getMinX());
        float minY = std::min(bounds.getMinY(), box.getMinY());
        bounds = Rect(minX, minY, std::max(bounds.getMaxX(), box.getMaxX()) - minX,
                      std::max(bounds.getMaxY(), box.getMaxY()) - minY);
    }
    bonesRect_ = bounds;
    setAnchorPoint({0, 0});
    setContentSize(bounds.size);
}

Rect Armature::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(bonesRect_);
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    RefPtr<Armature> keepAlive(this);  // a frame-event callback may remove this armature
    animation_->update(dt);
}

void Armature::draw(Renderer& renderer, const AffineTransform& transform) {
    if (bones_.empty()) return;
    std::vector<Posed> posed = pose();
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity();
    for (int index : drawOrder_) {
        const Bone& bone = *bones_[index];
        if (!bone.getDisplayFrame()) continue;
        auto alpha = static_cast<uint8_t>(opacity * posed[index].opacity / 255 + 0.5f);
        if (alpha == 0) continue;
        bone.getDisplayFrame()->draw(renderer,
                                     transform * posed[index].transform * framePlacement(bone),
                                     Color4B(tint, alpha));
    }
}

}  // namespace engine
