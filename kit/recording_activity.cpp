// The recording activity back-end.
#include "kit/recording_activity.h"

namespace kit {

RecordingActivity& RecordingActivity::install() {
    auto activity = std::make_unique<RecordingActivity>();
    RecordingActivity& installedActivity = *activity;
    installActivity(std::move(activity));
    return installedActivity;
}

std::string RecordingActivity::buildNumber() {
    log_.record("buildNumber");
    return buildNumber_;
}

void RecordingActivity::openUrl(const std::string& url) {
    log_.record("openUrl", url);
}

void RecordingActivity::sendNotification(int delaySeconds, const std::string& message,
                                         const std::string& id, const std::string& extra) {
    log_.record("sendNotification", delaySeconds, message, id, extra);
}

void RecordingActivity::removeAllNotifications() {
    log_.record("removeAllNotifications");
}

void RecordingActivity::logEvent(const std::string& category, const std::string& action,
                                 const std::string& label) {
    log_.record("logEvent", category, action, label);
}

void RecordingActivity::showAlert(int id, const std::string& title, const std::string& message,
                                  const std::string& firstButton, const std::string& secondButton) {
    announceDialog();
    log_.record("showAlert", id, title, message, firstButton, secondButton);
}

void RecordingActivity::showChoice(const std::string& first, const std::string& second) {
    announceDialog();
    log_.record("showChoice", first, second);
}

void RecordingActivity::beginShareRoutine() {
    log_.record("beginShareRoutine");
}

void RecordingActivity::copyImageToExtDir() {
    log_.record("copyImageToExtDir");
}

std::string RecordingActivity::imagePath() {
    log_.record("imagePath");
    return imagePath_;
}

bool RecordingActivity::requestReview() {
    log_.record("requestReview");
    return reviewShown_;
}

engine::Rect RecordingActivity::safeArea() {
    log_.record("safeArea");
    return safeArea_;
}

}  // namespace kit
