// The activity bridge as the game calls it: the build number, links, analytics, native
// alerts and the achievements/leaderboard choice, local notifications with the gift
// reminder, the review prompt, sharing the best time and the safe area, all through the
// installed activity back-end (kit::activity()).
//
// Dialogs post "alertShown" right before they open (never for one that cannot be shown) and
// "alertClosed" when answered. The answers arrive on the main thread: 0 ends the
// application, 100 shows the achievements, 101 the leaderboard "best_time"; any other code
// only closes the dialog. Files: activity_bridge.cpp (the answers, dialogs, analytics,
// links), bridge_notifications.cpp, bridge_share.cpp.
#pragma once

#include <string>

#include "engine/core/geometry.h"

std::string getBuildNumber();
// The rate button's store link and the catalogue's game links.
void openURL(const std::string& url);
void logEventFabric(const std::string& category, const std::string& action,
                    const std::string& label);
// A native alert with two buttons.
void ShowAlertWithEvent(int alertId, const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton);
// The choice between the achievements (first text) and the leaderboard (second text).
void ShowChoiceWithEvent(const std::string& first, const std::string& second);

// The gift reminder for `secondsLeft` until the gift, at the wall clock's now (local_clock.h):
// the localised "gift_ready" after the delay of its band, moved out of the night.
void scheduleGiftReminder(float secondsLeft);
// The gift reminder from the gift timer's countdown, whether or not it holds a server's word.
void setupGameNotifications();
// A local notification `delaySeconds` from now, moved out of the night.
void sendNotification(int delaySeconds, const std::string& message, const std::string& identifier);
void clearAllNotifications();
bool isNotificationsEnabled();
void enableLocalNotifications();

// Asks for the platform's in-app review prompt; true when one was shown.
bool requestReview();

// Starts sharing the best time: the activity asks for the storage permission, copies the
// picture when granted, and the share service gets the text (with the picture when copied).
void SharePost();
// Shares the localised "share_text" with the best time in words, with the activity's
// picture when `withImage`.
void finishSharing(bool withImage);

// The screen's unsafe margins: origin.y is the bottom inset, size.height the top inset.
engine::Rect getSafeArea();
