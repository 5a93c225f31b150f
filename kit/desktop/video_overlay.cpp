// VideoOverlay: "Rewarded video" and a whole-second countdown, updated every frame.
#include "kit/desktop/video_overlay.h"

#include <cmath>

#include "engine/media/label.h"

namespace kit::desktop {

VideoOverlay* VideoOverlay::create(float seconds) {
    return engine::createAutoreleased<VideoOverlay>(seconds);
}

bool VideoOverlay::init(float seconds) {
    if (!initWithColor(engine::Color4B::BLACK)) return false;
    left_ = seconds;
    float middle = getContentSize().height / 2;
    addText("Rewarded video", 80, middle + 250);
    countdown_ = addText("", 300, middle);
    showSecondsLeft();
    schedule(
        [this](float dt) {
            left_ -= dt;
            showSecondsLeft();
        },
        0, "countdown");
    return true;
}

void VideoOverlay::showSecondsLeft() {
    countdown_->setString(std::to_string(int(std::ceil(std::fmax(left_, 0)))));
}

}  // namespace kit::desktop
