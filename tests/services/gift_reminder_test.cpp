// The gift reminder: the delay of each band, the night shift at its edges in a fixed time
// zone and at a fixed "now", and the notification the bridge sends for it.
#include "services/gift_reminder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "kit/recording_activity.h"
#include "services/activity_bridge.h"
#include "services/local_clock.h"
#include "storage/stringss.h"

namespace {

constexpr std::time_t kMidnight = 1718150400;  // 2024-06-12 00:00:00 UTC
constexpr int kHour = 3600;

// Local time is UTC unless a test picks another zone; "now" is fixed.
class GiftReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        useZone("UTC0");
    }
    void TearDown() override {
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        fixLocalClock(std::nullopt);
        kit::installActivity(nullptr);
        Stringss::resetInstance();
    }
    static void useZone(const char* zone) { setenv("TZ", zone, 1); }
    static std::time_t at(int hours, int minutes = 0) {
        return kMidnight + hours * kHour + minutes * 60;
    }

    std::optional<std::string> savedZone;
};

TEST_F(GiftReminderTest, EachBandHasItsDelayAndTheEdgesBelongAbove) {
    const std::pair<float, std::optional<int>> cases[] = {
        {1, 14400},
        {14399, 14400},
        {14399.9f, 14400},  // whole seconds count
        {14400, 28800},
        {28799, 28800},
        {28800, 86400},
        {86399, 86400},
        {86400, 259200},
        {259199, 259200},
        {259200, std::nullopt},  // too far away
        {0.99f, std::nullopt},   // the gift is due
        {0, std::nullopt},
        {-30, std::nullopt},
        {std::nanf(""), std::nullopt},
        {1e30f, std::nullopt},
    };
    for (const auto& [left, delay] : cases) {
        SCOPED_TRACE(left);
        EXPECT_EQ(giftReminderDelay(left), delay);
    }
}

TEST_F(GiftReminderTest, ANightReminderMovesToEightInTheMorning) {
    struct Case {
        int hours, minutes;  // local time the reminder would fall at
        int shift;
    };
    const Case cases[] = {
        {0, 0, 8 * kHour}, {6, 59, 2 * kHour},  {7, 0, kHour},       {7, 59, kHour}, {8, 0, 0},
        {21, 59, 0},       {22, 0, 10 * kHour}, {23, 40, 9 * kHour},  // to 08:40 the next morning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
        // Going to the background at 20:00 with the reminder that many seconds away.
        int delay = int(at(c.hours, c.minutes) - at(20)) + (c.hours < 20 ? 24 * kHour : 0);
        EXPECT_EQ(nightShift(delay, at(20)), c.shift);
        EXPECT_EQ(nightShifted(delay, at(20)), delay + c.shift);
    }
}

TEST_F(GiftReminderTest, TheShiftFollowsTheLocalTimeZone) {
    EXPECT_EQ(nightShift(4 * kHour, at(12)), 0);  // 16:00 in UTC
    useZone("JST-9");
    EXPECT_EQ(nightShift(4 * kHour, at(12)), 7 * kHour);  // 01:00 in Tokyo
}

TEST_F(GiftReminderTest, TheBridgeSendsTheGiftReadyTextNightShifted) {
    kit::RecordingActivity& activity = kit::RecordingActivity::install();
    Stringss::getInstance()->setLanguage("en");
    std::string text = Stringss::getInstance()->getString("gift_ready");
    fixLocalClock(at(21));
    scheduleGiftReminder(3 * kHour);  // four hours on: 01:00, moved to 08:00
    scheduleGiftReminder(0);          // due already: nothing
    scheduleGiftReminder(-1);
    fixLocalClock(at(10));
    sendNotification(60, "soon", "7");
    EXPECT_EQ(activity.calls(),
              (std::vector<std::string>{"sendNotification(39600, " + text + ", 1, )",
                                        "sendNotification(60, soon, 7, )"}));
}

}  // namespace
