// ControlSlider: a horizontal bar with a track, a progress fill and a thumb, showing a value
// between a minimum and a maximum.
//
// The content size is the track's width by the taller of track and thumb; the anchor is the
// centre. The fill shows the left part of the progress picture up to the value; the thumb
// stands on the value. An enabled slider follows a finger pressed on it (claiming the
// touch) and reports changes; a disabled one only shows its value.
#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/media/sprite.h"
#include "engine/nodes/touch_claim.h"

namespace engine {

class ControlSlider : public Node {
public:
    // Each name is a sprite frame of the loaded atlases, else an image file.
    static ControlSlider* create(const std::string& track, const std::string& progress,
                                 const std::string& thumb);
    using Node::init;
    bool initWithPictures(const std::string& track, const std::string& progress,
                          const std::string& thumb);

    // Raising the minimum above the maximum lifts the maximum with it (and the reverse);
    // the value is kept inside.
    void setMinimumValue(float minimum);
    void setMaximumValue(float maximum);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    // Clamped to [minimum, maximum].
    void setValue(float value);
    float getValue() const { return value_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Called when a finger changes the value (not for setValue).
    void setValueChangedCallback(std::function<void(ControlSlider*, float)> callback) {
        onValueChanged_ = std::move(callback);
    }

    Sprite* getTrackSprite() const { return track_; }
    Sprite* getThumbSprite() const { return thumb_; }
    // The share of the range the value covers, 0 … 1.
    float getFraction() const;

    void onExit() override;

private:
    void layoutValue();
    void followFinger(Touch* touch);

    Sprite* track_ = nullptr;  // children
    Node* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    float minimum_ = 0, maximum_ = 1, value_ = 0;
    bool enabled_ = true;
    std::function<void(ControlSlider*, float)> onValueChanged_;
    TouchClaim touches_;
};

}  // namespace engine
