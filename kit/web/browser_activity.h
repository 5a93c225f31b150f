// The browser's activity back-end: analytics events go to the console, alerts are a dialog
// drawn by the page over the canvas (answered later, as on a phone), there are no local
// notifications, no review prompt and no unsafe margins.
#pragma once

#include "kit/activity.h"

namespace kit::web {

class BrowserActivity : public Activity {
public:
    BrowserActivity();
    ~BrowserActivity() override;

    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    // Returns at once; the quit dialog's second button confirms, every other answer
    // (Escape included) dismisses.
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    void removeAllNotifications() override {}
    bool requestReview() override;
    engine::Rect safeArea() override { return {}; }

    // The page's dialog was answered: `second` tells which button.
    void answer(int id, bool second);
};

}  // namespace kit::web
