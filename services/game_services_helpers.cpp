// Game-services helpers.
#include "services/game_services_helpers.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/user_default.h"
#include "kit/kit.h"
#include "services/activity_bridge.h"
#include "storage/stringss.h"

bool isVelmoxPlayAuth() {
    return engine::UserDefault::getInstance()->getBoolForKey(kSignInFlag);
}

void socialAuth() {}

void reportScore(float seconds) {
    float milliseconds = seconds * 1000.0f;
    // A time out of the 64-bit range (a tampered save file) would make the rounding undefined.
    if (!(std::fabs(milliseconds) < 9.0e18f)) {
        engine::log("reportScore: %g seconds is no score, not submitted", double(seconds));
        return;
    }
    kit::gameServices().submitScore(kBestTimeLeaderboard, int64_t(std::llround(milliseconds)));
}

void showLeaderboard() {
    Stringss* texts = Stringss::getInstance();
    ShowChoiceWithEvent(texts->getString("achievements"), texts->getString("leaderboards"));
}

void writeBoolToCloud(bool, const std::string&) {}

bool getBoolFromCloud(const std::string&) {
    return false;
}
