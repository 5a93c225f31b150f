// An activity back-end for tests: it records every call in order, answers the build number,
// the picture's path, the review prompt and the safe area as the test tells it, announces
// every dialog it is asked to show, and leaves the answers to the test (answerEvent,
// answerPermission, answerImageCopied).
#pragma once

#include "kit/activity.h"
#include "kit/call_log.h"

namespace kit {

class RecordingActivity : public Activity {
public:
    // Installs a fresh recording back-end and returns it (owned by the installation).
    static RecordingActivity& install();

    std::string buildNumber() override;
    void openUrl(const std::string& url) override;
    void sendNotification(int delaySeconds, const std::string& message, const std::string& id,
                          const std::string& extra) override;
    void removeAllNotifications() override;
    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    void showChoice(const std::string& first, const std::string& second) override;
    void beginShareRoutine() override;
    void copyImageToExtDir() override;
    std::string imagePath() override;
    bool requestReview() override;
    engine::Rect safeArea() override;

    const std::vector<std::string>& calls() const { return log_.lines(); }
    size_t count(const std::string& prefix) const { return log_.count(prefix); }
    void clearCalls() { log_.clear(); }

    void setBuildNumber(std::string number) { buildNumber_ = std::move(number); }
    void setImagePath(std::string path) { imagePath_ = std::move(path); }
    void setReviewShown(bool shown) { reviewShown_ = shown; }
    void setSafeArea(engine::Rect area) { safeArea_ = area; }

private:
    CallLog log_;
    std::string buildNumber_, imagePath_;
    bool reviewShown_ = false;
    engine::Rect safeArea_;
};

}  // namespace kit
