// Local notifications: the gift reminder and the night shift every notification gets.
#include "services/activity_backend.h"
#include "services/activity_bridge.h"
#include "services/gift_manager.h"
#include "services/gift_reminder.h"
#include "services/local_clock.h"
#include "storage/stringss.h"

namespace {
constexpr const char* kGiftReminderId = "1";
}  // namespace

void scheduleGiftReminder(float secondsLeft) {
    std::optional<int> delay = giftReminderDelay(secondsLeft);
    if (!delay) return;
    sendNotification(*delay, Stringss::getInstance()->getString("gift_ready"), kGiftReminderId);
}

void setupGameNotifications() {
    scheduleGiftReminder(GiftManager::getInstance()->timeToGift);
}

void sendNotification(int delaySeconds, const std::string& message, const std::string& identifier) {
    bridgeBackend().sendNotification(nightShifted(delaySeconds, localClockNow()), message,
                                     identifier, "");
}

void clearAllNotifications() {
    bridgeBackend().removeAllNotifications();
}

bool isNotificationsEnabled() {
    return true;
}

void enableLocalNotifications() {}
