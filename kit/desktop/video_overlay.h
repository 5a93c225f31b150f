// The desktop kit's rewarded video: a black screen that counts its seconds down. Taps do
// nothing; whoever shows it takes it away when the time is up.
#pragma once

#include "kit/desktop/overlay.h"

namespace kit::desktop {

class VideoOverlay : public Overlay {
public:
    static VideoOverlay* create(float seconds);
    using Overlay::init;
    bool init(float seconds);

private:
    void showSecondsLeft();
    engine::Label* countdown_ = nullptr;
    float left_ = 0;
};

}  // namespace kit::desktop
