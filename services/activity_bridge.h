// The activity bridge as the game calls it: analytics, native alerts, notifications, the
// review prompt and the safe area, all through the installed activity back-end
// (kit::activity()). Alerts post "alertShown" before they open and "alertClosed" when
// answered.
#pragma once

#include <string>

#include "engine/core/geometry.h"

// The screen's unsafe margins: origin.y is the bottom inset, size.height the top inset.
engine::Rect getSafeArea();

void logEventFabric(const std::string& category, const std::string& action,
                    const std::string& label);

// A native alert with two buttons; the answer comes back through handleActivityEvent.
void ShowAlertWithEvent(int alertId, const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton);

void clearAllNotifications();

// Asks for the platform's in-app review prompt; true when one was shown.
bool requestReview();

// Opens a link (the store's "market:" links included) through the activity.
void openURL(const std::string& url);

// What the activity sends back: posts "alertClosed", then 0 ends the application, 100 shows
// the achievements, 101 the leaderboard "best_time"; any other code only closes the alert.
void handleActivityEvent(int code);
