// ControlSlider: layout of track, fill and thumb, and dragging.
#include "engine/nodes/control_slider.h"

#include <algorithm>

#include "engine/nodes/frame_lookup.h"

namespace engine {

namespace {

// Draws the left `fraction` of a picture, cut rather than squeezed so its ends keep shape.
class ProgressFill : public Node {
public:
    static ProgressFill* create(SpriteFrame* frame) {
        auto* fill = new ProgressFill();
        fill->frame_ = frame;
        if (frame) fill->setContentSize(frame->getOriginalSize());
        fill->autorelease();
        return fill;
    }
    void setFraction(float fraction) { fraction_ = fraction; }

    void draw(Renderer& renderer, const AffineTransform& transform) override {
        if (!frame_ || fraction_ <= 0) return;
        Rect trimmed = frame_->getTrimmedRectInNode();
        float right = std::min(trimmed.getMaxX(), fraction_ * getContentSize().width);
        if (right <= trimmed.getMinX()) return;
        float width = right - trimmed.getMinX();
        TexturedQuad quad = frame_->quadForPart(
            Rect(0, 0, width, trimmed.size.height),
            Rect(trimmed.getMinX(), trimmed.getMinY(), width, trimmed.size.height));
        quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
        renderer.drawQuad(transform, quad);
    }

private:
    RefPtr<SpriteFrame> frame_;
    float fraction_ = 0;
};

Sprite* spriteOf(const std::string& name) {
    SpriteFrame* frame = findFrameOrImage(name);
    return frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create();
}

}  // namespace

ControlSlider* ControlSlider::create(const std::string& track, const std::string& progress,
                                     const std::string& thumb) {
    return createAutoreleasedWith<ControlSlider>(
        [&](ControlSlider& slider) { return slider.initWithPictures(track, progress, thumb); });
}

bool ControlSlider::initWithPictures(const std::string& track, const std::string& progress,
                                     const std::string& thumb) {
    track_ = spriteOf(track);
    thumb_ = spriteOf(thumb);
    auto* fill = ProgressFill::create(findFrameOrImage(progress));
    progress_ = fill;
    Size trackSize = track_->getContentSize();
    Size size(trackSize.width, std::max(trackSize.height, thumb_->getContentSize().height));
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    track_->setPosition(size.width / 2, size.height / 2);
    progress_->setAnchorPoint({0, 0.5f});
    progress_->setPosition((size.width - progress_->getContentSize().width) / 2, size.height / 2);
    addChild(track_);
    addChild(progress_);
    addChild(thumb_);
    layoutValue();
    touches_.attach(
        this,
        {[this](Touch* t) {
             if (!enabled_ || !isShownOnScreen(this) || !isOnNode(this, t->getLocation()))
                 return false;
             followFinger(t);
             return true;
         },
         [this](Touch* t) { followFinger(t); }, [this](Touch* t) { followFinger(t); }, nullptr});
    return true;
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum);
    setValue(value_);
}

void ControlSlider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum);
    setValue(value_);
}

void ControlSlider::setValue(float value) {
    value_ = std::clamp(value, minimum_, maximum_);
    layoutValue();
}

float ControlSlider::getFraction() const {
    return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
}

void ControlSlider::layoutValue() {
    float fraction = getFraction();
    static_cast<ProgressFill*>(progress_)->setFraction(fraction);
    thumb_->setPosition(fraction * getContentSize().width, getContentSize().height / 2);
}

void ControlSlider::followFinger(Touch* touch) {
    if (!enabled_) return;
    float width = getContentSize().width;
    float x = convertToNodeSpace(touch->getLocation()).x;
    float fraction = width > 0 ? std::clamp(x / width, 0.0f, 1.0f) : 0;
    float value = minimum_ + fraction * (maximum_ - minimum_);
    if (value == value_) return;
    setValue(value);
    if (onValueChanged_) onValueChanged_(this, value_);
}

void ControlSlider::onExit() {
    touches_.drop();
    Node::onExit();
}

}  // namespace engine
