// The desktop ad service: a rewarded video is cached a few seconds after caching is turned
// on for it, and showing it plays a short countdown screen before the finished callback.
// Turning caching off keeps a video already cached; it only stops the next one.
#pragma once

#include "engine/core/ref.h"
#include "kit/ads.h"
#include "kit/desktop/later.h"
#include "kit/desktop/video_overlay.h"

namespace kit::desktop {

class DesktopAds : public AdService {
public:
    explicit DesktopAds(float cacheSeconds = 3, float videoSeconds = 3)
        : cacheSeconds_(cacheSeconds), videoSeconds_(videoSeconds) {}

    void disableLocationCheck() override {}
    void initialise(int kinds) override;
    void setListener(AdListener* listener) override { listener_ = listener; }
    AdListener* getListener() const override { return listener_; }
    void setAutoCaching(bool on, int kinds) override;
    bool isReadyToShow(int style) override;
    void show(int style) override;

    bool isPlaying() const { return playing_; }

private:
    void cacheLater();
    void finishVideo();

    float cacheSeconds_, videoSeconds_;
    AdListener* listener_ = nullptr;
    bool caching_ = false;
    bool cached_ = false;
    bool playing_ = false;
    engine::RefPtr<VideoOverlay> overlay_;
    Later later_;
};

}  // namespace kit::desktop
