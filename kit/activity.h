// The activity back-end: what the game's platform bridge asks of the host around it
// (analytics, native alerts, local notifications, the review prompt, the safe area). The
// desktop implements it here; tests install a recording one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace kit {

// Answers of an alert that the activity sends back. The quit dialog's confirming button
// answers kQuitConfirmed; any other answer only closes the alert.
inline constexpr int kQuitConfirmed = 0;
inline constexpr int kAlertDismissed = 1;
inline constexpr int kQuitAlert = 0;  // the alert id of the quit dialog

class Activity {
public:
    virtual ~Activity() = default;

    virtual void logEvent(const std::string& category, const std::string& action,
                          const std::string& label) = 0;
    // A native alert with two buttons; the answer comes back through the event handler.
    virtual void showAlert(int id, const std::string& title, const std::string& message,
                           const std::string& firstButton, const std::string& secondButton) = 0;
    virtual void removeAllNotifications() = 0;
    // Asks the platform for its in-app review prompt; true when one was shown.
    virtual bool requestReview() = 0;
    // Opens a link in the platform's browser or store.
    virtual void openURL(const std::string& url) = 0;
    // The screen's unsafe margins in design points: the origin's y is the bottom inset, the
    // height the top inset.
    virtual engine::Rect safeArea() = 0;

    // Where answers go; the bridge sets it.
    using EventHandler = std::function<void(int code)>;
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }

protected:
    void sendEvent(int code) {
        if (eventHandler_) eventHandler_(code);
    }

private:
    EventHandler eventHandler_;
};

// Replaces the back-end; null puts back the stand-in that only records calls.
void installActivity(std::unique_ptr<Activity> activity);
Activity& activity();

}  // namespace kit
