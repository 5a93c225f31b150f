// An activity back-end for tests: it records every call in order, answers the review
// prompt and the safe area as the test tells it, and sends the alert answers a test asks for.
#pragma once

#include "kit/activity.h"
#include "kit/call_log.h"

namespace kit {

class RecordingActivity : public Activity {
public:
    // Installs a fresh recording back-end and returns it (owned by the installation).
    static RecordingActivity& install();

    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    void removeAllNotifications() override;
    bool requestReview() override;
    void openURL(const std::string& url) override;
    engine::Rect safeArea() override;

    const std::vector<std::string>& calls() const { return log_.lines(); }
    size_t count(const std::string& prefix) const { return log_.count(prefix); }
    void clearCalls() { log_.clear(); }

    void setReviewShown(bool shown) { reviewShown_ = shown; }
    void setSafeArea(engine::Rect area) { safeArea_ = area; }
    // The user answered the open alert.
    void answerAlert(int code) { sendEvent(code); }

private:
    CallLog log_;
    bool reviewShown_ = false;
    engine::Rect safeArea_;
};

}  // namespace kit
