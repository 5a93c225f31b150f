// The desktop's activity back-end: analytics events appended to "analytics.log" in the
// writable folder; alerts and the achievements/leaderboard choice as native message boxes;
// links through the desktop's opener (web pages only, desktop_links.h); local notifications
// kept in the process (desktop_reminders.h); the share routine with the permission granted
// and a picture of the current frame saved as "share.png" in the writable folder; no review
// prompt and no unsafe margins. Answers of the share routine arrive in later frames.
#pragma once

#include <functional>

#include "kit/activity.h"
#include "kit/desktop/desktop_reminders.h"
#include "kit/desktop/later.h"

namespace engine {
class SdlRenderer;
}

namespace kit::desktop {

class DesktopActivity : public Activity {
public:
    // Hands a web address to the desktop; true when it was handed on.
    using Opener = std::function<bool(const std::string& url)>;
    explicit DesktopActivity(Opener opener = openWithDesktop,
                             DesktopReminders::Show showReminder = DesktopReminders::showOnDesktop);

    std::string buildNumber() override;
    void openUrl(const std::string& url) override;
    void sendNotification(int delaySeconds, const std::string& message, const std::string& id,
                          const std::string& extra) override;
    void removeAllNotifications() override;
    // A line that cannot be written is reported once, until writing works again.
    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    // Blocks until answered. The quit dialog's second button confirms; every other answer,
    // and a machine without a display, dismisses.
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    // Blocks until answered: the two choices and a cancel (also Escape, and a machine
    // without a display).
    void showChoice(const std::string& first, const std::string& second) override;
    void beginShareRoutine() override;
    void copyImageToExtDir() override;
    std::string imagePath() override;
    // There is no in-app review prompt on the desktop: always false.
    bool requestReview() override;
    engine::Rect safeArea() override { return {}; }

    DesktopReminders& reminders() { return reminders_; }

    static std::string analyticsPath();
    static bool openWithDesktop(const std::string& url);

private:
    void answerOnceDrawn(engine::SdlRenderer* renderer, int framesLeft);

    Opener opener_;
    DesktopReminders reminders_;
    Later later_;
    bool appendFailing_ = false;  // the last event could not be written
};

}  // namespace kit::desktop
