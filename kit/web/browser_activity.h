// The browser's activity back-end: the desktop's (links through the desktop's rule, the share
// routine with a picture of the current frame in the writable folder, the build number),
// with what a page does its own way: analytics events go to the console, alerts and the
// achievements/leaderboard choice are a dialog the page draws over the canvas (answered
// later, as on a phone), links open in a new tab, and reminders are timers of the page shown
// as a browser notification where the player allowed them, else in the console. No review
// prompt and no unsafe margins.
#pragma once

#include "kit/desktop/desktop_activity.h"

namespace kit::web {

class BrowserActivity : public desktop::DesktopActivity {
public:
    BrowserActivity();

    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    // Both return at once. The quit dialog's second button confirms; every other answer
    // (Escape included) dismisses. The choice answers with the choice or dismisses.
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    void showChoice(const std::string& first, const std::string& second) override;
    void sendNotification(int delaySeconds, const std::string& message, const std::string& id,
                          const std::string& extra) override;
    void removeAllNotifications() override;
    bool requestReview() override;
};

}  // namespace kit::web
