// The bridge's wrappers over the activity back-end.
#include "services/activity_bridge.h"

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "kit/activity.h"
#include "kit/kit.h"

namespace {
constexpr int kShowAchievements = 100;
constexpr int kShowLeaderboard = 101;

// The back-end, with its answers routed here whichever back-end is installed.
kit::Activity& backend() {
    kit::Activity& activity = kit::activity();
    activity.setEventHandler(handleActivityEvent);
    return activity;
}
}  // namespace

engine::Rect getSafeArea() {
    return backend().safeArea();
}

void logEventFabric(const std::string& category, const std::string& action,
                    const std::string& label) {
    backend().logEvent(category, action, label);
}

void ShowAlertWithEvent(int alertId, const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton) {
    kit::Activity& activity = backend();
    engine::NotificationCenter::getInstance()->postNotification("alertShown");
    activity.showAlert(alertId, title, message, firstButton, secondButton);
}

void clearAllNotifications() {
    backend().removeAllNotifications();
}

bool requestReview() {
    return backend().requestReview();
}

void openURL(const std::string& url) {
    backend().openURL(url);
}

void handleActivityEvent(int code) {
    engine::NotificationCenter::getInstance()->postNotification("alertClosed");
    if (code == kit::kQuitConfirmed)
        engine::Director::getInstance()->end();
    else if (code == kShowAchievements)
        kit::gameServices().showAchievements();
    else if (code == kShowLeaderboard)
        kit::gameServices().showLeaderboard("best_time");
}
