// The desktop's activity back-end: analytics events appended to "analytics.log" in the
// writable folder, alerts as native message boxes, no notifications, no review prompt and no
// unsafe margins.
#pragma once

#include "kit/activity.h"

namespace kit::desktop {

class DesktopActivity : public Activity {
public:
    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    // Blocks until answered. The quit dialog's second button confirms; every other answer,
    // and a machine without a display, dismisses.
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    // The desktop schedules no local notifications, so there is nothing to remove.
    void removeAllNotifications() override {}
    // There is no in-app review prompt on the desktop: always false.
    bool requestReview() override;
    // The desktop names the link in the log; it opens no browser of its own.
    void openURL(const std::string& url) override;
    engine::Rect safeArea() override { return {}; }

    static std::string analyticsPath();
};

}  // namespace kit::desktop
