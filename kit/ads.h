// The ad service of the mobile-services kit: rewarded video only, with its listener.
#pragma once

#include <string>

namespace kit {

// Ad kinds are a bit mask.
inline constexpr int kAllAdKinds = 87;     // every kind the game is built with: 1, 2, 4, 16, 64
inline constexpr int kRewardedVideo = 16;  // also the show style of a rewarded video

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onBannerLoaded() {}
    virtual void onBannerFailedToLoad() {}
    virtual void onBannerClicked() {}
    virtual void onBannerShown() {}
    // A rewarded video was watched to its end.
    virtual void onRewardedVideoFinished(int amount, const std::string& currency) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Before initialise: the game never asks for the location permission.
    virtual void disableLocationCheck() = 0;
    virtual void initialise(int kinds) = 0;
    // Not owned; null detaches.
    virtual void setListener(AdListener* listener) = 0;
    virtual AdListener* getListener() const = 0;
    virtual void setAutoCaching(bool on, int kinds) = 0;
    virtual bool isReadyToShow(int style) = 0;
    virtual void show(int style) = 0;
};

}  // namespace kit
