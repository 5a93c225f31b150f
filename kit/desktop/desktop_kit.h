// The desktop's mobile-services kit: local ads, game services and sharing.
#pragma once

#include "kit/desktop/desktop_ads.h"
#include "kit/desktop/desktop_game_services.h"
#include "kit/desktop/desktop_share.h"
#include "kit/kit.h"

namespace kit::desktop {

class DesktopKit : public Kit {
public:
    AdService& ads() override { return ads_; }
    GameServices& gameServices() override { return games_; }
    ShareService& share() override { return share_; }

    DesktopAds& desktopAds() { return ads_; }
    DesktopGameServices& desktopGameServices() { return games_; }

private:
    DesktopAds ads_;
    DesktopGameServices games_;
    DesktopShare share_;
};

}  // namespace kit::desktop
