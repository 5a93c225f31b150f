// The bridge's wrappers over the recording activity back-end: what reaches the back-end, the
// "alertShown"/"alertClosed" pair around a dialog, what each answer does, and the share
// routine from the permission to the shared text.
#include "services/activity_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "kit/recording_activity.h"
#include "kit/recording_kit.h"
#include "services/game_services_helpers.h"
#include "storage/stringss.h"
#include "storage/user_data.h"
#include "storage/xml_db.h"
#include "tests/support/log_lines.h"
#include "tests/support/share_text.h"
#include "tests/support/temp_writable_folder.h"

namespace {

class ActivityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        for (const char* name : {"alertShown", "alertClosed"})
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) { events.push_back(name); });
        UserData::resetInstance();
        Stringss::getInstance()->setLanguage("en");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        kit::installActivity(nullptr);
        kit::install(nullptr);
        engine::Director::resetInstance();
        UserData::resetInstance();
        engine::FileUtils::resetInstance();
        XmlDB::resetInstance();
        Stringss::resetInstance();
    }

    testing_support::TempWritableFolder folder;
    kit::RecordingActivity& activity = kit::RecordingActivity::install();
    kit::RecordingKit& services = kit::RecordingKit::install();
    std::vector<std::string> events;
};

TEST_F(ActivityBridgeTest, WrappersReachTheBackEnd) {
    activity.setSafeArea({0, 34, 0, 47});
    activity.setBuildNumber("318");
    logEventFabric("Game", "Normal", "Start");
    clearAllNotifications();
    openURL("market://details?id=com.quorvel.tindra");
    EXPECT_EQ(getSafeArea(), engine::Rect(0, 34, 0, 47));
    EXPECT_FALSE(requestReview());
    EXPECT_EQ(getBuildNumber(), "318");
    EXPECT_TRUE(isNotificationsEnabled());
    enableLocalNotifications();
    EXPECT_EQ(activity.calls(),
              (std::vector<std::string>{"logEvent(Game, Normal, Start)", "removeAllNotifications()",
                                        "openUrl(market://details?id=com.quorvel.tindra)",
                                        "safeArea()", "requestReview()", "buildNumber()"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(ActivityBridgeTest, DialogsAreAnnouncedBeforeTheyOpenAndClosedByTheirAnswer) {
    // Told apart from the fixture's observer by its own target.
    engine::NotificationCenter::getInstance()->addObserver(
        &activity, "alertShown", [this](engine::Ref*) {
            events.push_back("calls so far: " + std::to_string(activity.calls().size()));
        });
    ShowAlertWithEvent(0, "", "Quit the game?", "No", "Yes");
    EXPECT_EQ(events, (std::vector<std::string>{"alertShown", "calls so far: 0"}));
    activity.answerEvent(7);
    EXPECT_EQ(events.back(), "alertClosed");

    events.clear();
    showLeaderboard();
    EXPECT_EQ(activity.calls().back(), "showChoice(Achievements, Leaderboards)");
    EXPECT_EQ(events, (std::vector<std::string>{"alertShown", "calls so far: 1"}));
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    engine::NotificationCenter::getInstance()->removeAllObservers(&activity);
}

TEST_F(ActivityBridgeTest, EachAnswerClosesTheDialogAndDoesItsOwnPart) {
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
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Director::resetInstance();
        services.clearCalls();
        events.clear();
        showLeaderboard();
        activity.answerEvent(c.code);
        EXPECT_EQ(events, (std::vector<std::string>{"alertShown", "alertClosed"}));
        EXPECT_EQ(engine::Director::getInstance()->isEnded(), c.ends);
        EXPECT_EQ(services.calls(), c.serviceCalls);
    }
}

TEST_F(ActivityBridgeTest, AGrantedPermissionSharesTheBestTimeWithThePicture) {
    UserData::getInstance()->set_float(3725.5f, "best");
    activity.setImagePath("/sdcard/Pictures/tindra.png");
    SharePost();
    EXPECT_EQ(activity.calls(), std::vector<std::string>{"beginShareRoutine()"});
    activity.answerPermission(kit::kPermissionGranted);
    EXPECT_EQ(activity.calls().back(), "copyImageToExtDir()");
    EXPECT_TRUE(services.calls().empty());
    activity.answerImageCopied(true);
    std::string text = testing_support::expectedShareText(3725.5f, "en");
    EXPECT_NE(text.find("1 h 2 min 5 s"), std::string::npos) << text;
    EXPECT_EQ(services.calls(), std::vector<std::string>{"share.share(" + text +
                                                         ", , /sdcard/Pictures/tindra.png, )"});
}

TEST_F(ActivityBridgeTest, WithoutPermissionOrPictureOnlyTheTextIsShared) {
    UserData::getInstance()->set_float(83.456f, "best");
    Stringss::getInstance()->setLanguage("ru");
    activity.setImagePath("/sdcard/Pictures/tindra.png");
    for (int refused : {kit::kPermissionDenied, -1, 2}) {
        SharePost();
        activity.answerPermission(refused);
    }
    SharePost();
    activity.answerPermission(kit::kPermissionGranted);
    activity.answerImageCopied(false);
    std::string text = testing_support::expectedShareText(83.456f, "ru");
    EXPECT_EQ(services.calls(), std::vector<std::string>(4, "share.share(" + text + ", , , )"));
    EXPECT_EQ(activity.count("copyImageToExtDir("), 1u);
    EXPECT_EQ(activity.count("imagePath("), 0u);
}

TEST_F(ActivityBridgeTest, AShareTextThatDoesNotTakeOneTextSharesTheTimeAlone) {
    auto useShareText = [&](const std::string& shareText) {
        folder.write("texts.xml", "<texts><t id=\"share_text\"><en>" + shareText +
                                      "</en></t><t id=\"s\"><en>s</en></t>"
                                      "<t id=\"time_format\"><en>%d %s</en></t></texts>");
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
        XmlDB::resetInstance();
        Stringss::resetInstance();
        Stringss::getInstance()->setLanguage("en");
    };
    UserData::getInstance()->set_float(42, "best");
    for (const char* bad : {"%d", "%s and %s", "no time here", "%n%s", "%.2s", "%ls", "%s %"}) {
        SCOPED_TRACE(bad);
        useShareText(bad);
        services.clearCalls();
        std::vector<std::string> lines = testing_support::logOf([] { finishSharing(false); });
        EXPECT_EQ(services.calls(), std::vector<std::string>{"share.share(42 s, , , )"});
        EXPECT_EQ(lines.size(), 1u);
    }
    useShareText("Best: %s (100%% egg)");
    services.clearCalls();
    finishSharing(false);
    EXPECT_EQ(services.calls(),
              std::vector<std::string>{"share.share(Best: 42 s (100% egg), , , )"});
}

}  // namespace
