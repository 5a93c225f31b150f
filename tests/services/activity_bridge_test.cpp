// The bridge's wrappers over the recording activity back-end: what reaches the back-end, the
// "alertShown"/"alertClosed" pair around an alert and what each answer does.
#include "services/activity_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "kit/recording_activity.h"
#include "kit/recording_kit.h"

namespace {

class ActivityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        for (const char* name : {"alertShown", "alertClosed"})
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) { events.push_back(name); });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        kit::installActivity(nullptr);
        kit::install(nullptr);
        engine::Director::resetInstance();
    }

    kit::RecordingActivity& activity = kit::RecordingActivity::install();
    kit::RecordingKit& services = kit::RecordingKit::install();
    std::vector<std::string> events;
};

TEST_F(ActivityBridgeTest, WrappersReachTheBackEnd) {
    activity.setSafeArea({0, 34, 0, 47});
    activity.setReviewShown(false);
    logEventFabric("Game", "Normal", "Start");
    clearAllNotifications();
    EXPECT_EQ(getSafeArea(), engine::Rect(0, 34, 0, 47));
    EXPECT_FALSE(requestReview());
    EXPECT_EQ(activity.calls(),
              (std::vector<std::string>{"logEvent(Game, Normal, Start)", "removeAllNotifications()",
                                        "safeArea()", "requestReview()"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(ActivityBridgeTest, AnAlertIsAnnouncedBeforeItOpensAndClosedByItsAnswer) {
    ShowAlertWithEvent(0, "", "Quit the game?", "No", "Yes");
    EXPECT_EQ(events, std::vector<std::string>{"alertShown"});
    EXPECT_EQ(activity.calls(),
              std::vector<std::string>{"showAlert(0, , Quit the game?, No, Yes)"});
    activity.answerAlert(7);
    EXPECT_EQ(events, (std::vector<std::string>{"alertShown", "alertClosed"}));
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(ActivityBridgeTest, EachAnswerClosesTheAlertAndDoesItsOwnPart) {
    struct Case {
        int code;
        bool ends;
        std::vector<std::string> serviceCalls;
    };
    const Case cases[] = {
        {0, true, {}},
        {100, false, {"games.showAchievements()"}},
        {101, false, {"games.showLeaderboard(best_time)"}},
        {1, false, {}},
        {7, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Director::resetInstance();
        services.clearCalls();
        events.clear();
        ShowAlertWithEvent(1, "", "?", "a", "b");
        activity.answerAlert(c.code);
        EXPECT_EQ(events, (std::vector<std::string>{"alertShown", "alertClosed"}));
        EXPECT_EQ(engine::Director::getInstance()->isEnded(), c.ends);
        EXPECT_EQ(services.calls(), c.serviceCalls);
    }
}

}  // namespace
