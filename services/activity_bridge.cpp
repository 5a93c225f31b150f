// The bridge's answers from the activity, its dialogs, analytics, links and the build number.
#include "services/activity_bridge.h"

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "kit/kit.h"
#include "services/activity_backend.h"
#include "services/game_services_helpers.h"

namespace {
void post(const char* event) {
    engine::NotificationCenter::getInstance()->postNotification(event);
}

class BridgeListener : public kit::ActivityListener {
public:
    void onDialogOpening() override { post("alertShown"); }

    void onActivityEvent(int code) override {
        post("alertClosed");
        if (code == kit::kQuitConfirmed)
            engine::Director::getInstance()->end();
        else if (code == kit::kShowAchievements)
            kit::gameServices().showAchievements();
        else if (code == kit::kShowLeaderboard)
            kit::gameServices().showLeaderboard(kBestTimeLeaderboard);
    }

    void onPermissionResult(int result) override {
        if (result == kit::kPermissionGranted)
            bridgeBackend().copyImageToExtDir();
        else
            finishSharing(false);
    }

    void onImageCopied(bool withImage) override { finishSharing(withImage); }
};
}  // namespace

kit::Activity& bridgeBackend() {
    static BridgeListener listener;
    kit::Activity& activity = kit::activity();
    activity.setListener(&listener);
    return activity;
}

std::string getBuildNumber() {
    return bridgeBackend().buildNumber();
}

void openURL(const std::string& url) {
    bridgeBackend().openUrl(url);
}

void logEventFabric(const std::string& category, const std::string& action,
                    const std::string& label) {
    bridgeBackend().logEvent(category, action, label);
}

void ShowAlertWithEvent(int alertId, const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton) {
    bridgeBackend().showAlert(alertId, title, message, firstButton, secondButton);
}

void ShowChoiceWithEvent(const std::string& first, const std::string& second) {
    bridgeBackend().showChoice(first, second);
}

bool requestReview() {
    return bridgeBackend().requestReview();
}

engine::Rect getSafeArea() {
    return bridgeBackend().safeArea();
}
