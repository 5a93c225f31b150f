// The browser's mobile-services kit: the desktop's local ads and game services (their state
// lives in the writable folder, which the page keeps), and the page's own sharing.
#pragma once

#include "kit/desktop/desktop_ads.h"
#include "kit/desktop/desktop_game_services.h"
#include "kit/kit.h"
#include "kit/web/browser_share.h"

namespace kit::web {

class BrowserKit : public Kit {
public:
    AdService& ads() override { return ads_; }
    GameServices& gameServices() override { return games_; }
    ShareService& share() override { return share_; }

private:
    desktop::DesktopAds ads_;
    desktop::DesktopGameServices games_;
    BrowserShare share_;
};

}  // namespace kit::web
