// DesktopAds: caching by timer, playing by overlay.
#include "kit/desktop/desktop_ads.h"

#include "engine/core/log.h"

namespace kit::desktop {

namespace {
constexpr const char* kCaching = "ads.caching";
}

void DesktopAds::initialise(int kinds) {
    engine::log("services kit: ads for kinds %d (rewarded video only on the desktop)", kinds);
}

void DesktopAds::setAutoCaching(bool on, int kinds) {
    if (!(kinds & kRewardedVideo)) return;
    caching_ = on;
    if (!on)
        later_.cancel(kCaching);
    else if (!cached_ && !playing_)
        cacheLater();
}

void DesktopAds::cacheLater() {
    later_.after(
        cacheSeconds_, [this] { cached_ = true; }, kCaching);
}

bool DesktopAds::isReadyToShow(int style) {
    return style == kRewardedVideo && cached_;
}

void DesktopAds::show(int style) {
    if (!isReadyToShow(style) || playing_) {
        engine::log("services kit: no video of style %d is ready to show", style);
        return;
    }
    cached_ = false;
    playing_ = true;
    overlay_ = VideoOverlay::create(videoSeconds_);
    if (overlay_) overlay_->addToRunningScene();
    later_.after(videoSeconds_, [this] { finishVideo(); });
}

void DesktopAds::finishVideo() {
    playing_ = false;
    // The scene it was shown on may have gone meanwhile.
    if (overlay_ && overlay_->getParent()) overlay_->removeFromParent();
    overlay_.reset();
    if (caching_) cacheLater();
    if (listener_) listener_->onRewardedVideoFinished(1, "coins");
}

}  // namespace kit::desktop
