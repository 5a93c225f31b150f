// The desktop's activity back-end: analytics events appended to "analytics.log" in the
// writable folder, alerts as native message boxes, no notifications, no review prompt and no
// unsafe margins.
#pragma once

#include "kit/activity.h"

namespace kit::desktop {

class DesktopActivity : public Activity {
public:
    // A line that cannot be written is reported once, until writing works again.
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
    engine::Rect safeArea() override { return {}; }

    static std::string analyticsPath();

private:
    bool appendFailing_ = false;  // the last event could not be written
};

}  // namespace kit::desktop
