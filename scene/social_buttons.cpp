// The buttons that reach outside the game: the leaderboard (start screen and game over),
// rating and sharing.
#include "engine/core/user_default.h"
#include "engine/nodes/menu_item.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "services/activity_bridge.h"
#include "services/game_services_helpers.h"

namespace {
constexpr const char* kReviewFlag = "review";
constexpr const char* kStoreLink = "market://details?id=com.quorvel.tindra";
}  // namespace

void HelloWorld::wireSocialButtons() {
    auto leaderboard = [this](engine::Ref* sender) { onLeaderboard(sender); };
    cupButton->setCallback(leaderboard);
    gameOverCupButton->setCallback(leaderboard);
    likeButton->setCallback([this](engine::Ref* sender) { onLike(sender); });
    shareButton->setCallback([this](engine::Ref* sender) { onShare(sender); });
}

void HelloWorld::onLeaderboard(engine::Ref*) {
    // Signed out, the press only signs in; the player presses again once connected.
    if (!kit::gameServices().isSignedIn()) {
        kit::gameServices().signIn();
        return;
    }
    showLeaderboard();
    logEventFabric("Button", "Cup", "Pressed");
    playSound(kClickSound);
}

void HelloWorld::onLike(engine::Ref*) {
    engine::UserDefault::getInstance()->setBoolForKey(kReviewFlag, true);
    engine::UserDefault::getInstance()->flush();
    openURL(kStoreLink);
    logEventFabric("Button", "Like", "Pressed");
    playSound(kClickSound);
}

void HelloWorld::onShare(engine::Ref*) {
    SharePost();
    logEventFabric("Button", "Share", "Pressed");
    playSound(kClickSound);
}
