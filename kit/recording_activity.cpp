// The recording activity back-end.
#include "kit/recording_activity.h"

namespace kit {

RecordingActivity& RecordingActivity::install() {
    auto activity = std::make_unique<RecordingActivity>();
    RecordingActivity& installedActivity = *activity;
    installActivity(std::move(activity));
    return installedActivity;
}

void RecordingActivity::logEvent(const std::string& category, const std::string& action,
                                 const std::string& label) {
    log_.record("logEvent", category, action, label);
}

void RecordingActivity::showAlert(int id, const std::string& title, const std::string& message,
                                  const std::string& firstButton, const std::string& secondButton) {
    log_.record("showAlert", id, title, message, firstButton, secondButton);
}

void RecordingActivity::removeAllNotifications() {
    log_.record("removeAllNotifications");
}

bool RecordingActivity::requestReview() {
    log_.record("requestReview");
    return reviewShown_;
}

void RecordingActivity::openURL(const std::string& url) {
    log_.record("openURL", url);
}

engine::Rect RecordingActivity::safeArea() {
    log_.record("safeArea");
    return safeArea_;
}

}  // namespace kit
