// The recording kit: every call in order as a readable line, the answers a test sets, and
// the callbacks a test fires.
#include "kit/recording_kit.h"

#include <gtest/gtest.h>

#include "kit/recording_activity.h"
#include "tests/support/heard_answers.h"
#include "tests/support/log_lines.h"

namespace {

struct Listener : kit::AdListener, kit::GameServicesListener {
    std::vector<std::string> heard;
    void onRewardedVideoFinished(int amount, const std::string& currency) override {
        heard.push_back("video " + std::to_string(amount) + " " + currency);
    }
    void onConnectionStatusChanged(int status) override {
        heard.push_back("status " + std::to_string(status));
    }
    void onScoreSubmitted(const std::string&, int64_t, bool, bool, bool) override {}
    void onIncrementalAchievementUnlocked(const std::string&) override {}
    void onIncrementalAchievementStep(const std::string&, double) override {}
    void onAchievementUnlocked(const std::string&, bool) override {}
};

TEST(RecordingKit, RecordsEveryCallInOrderThroughTheInstalledKit) {
    kit::RecordingKit& fake = kit::RecordingKit::install();
    Listener listener;
    kit::gameServices().initialise();
    kit::ads().disableLocationCheck();
    kit::ads().initialise(kit::kAllAdKinds);
    kit::share().initialise();
    kit::ads().setListener(&listener);
    kit::ads().setAutoCaching(false, 87);
    kit::ads().setAutoCaching(true, 16);
    kit::ads().isReadyToShow(16);
    kit::ads().show(16);
    kit::gameServices().setListener(&listener);
    kit::gameServices().signIn();
    kit::gameServices().isSignedIn();
    kit::gameServices().submitScore("best_time", int64_t{12346});
    kit::gameServices().showLeaderboard("best_time");
    kit::gameServices().showAchievements();
    kit::gameServices().unlock("1min");
    kit::gameServices().increment("total1h", 2.5);
    kit::share().share({"my best", "", "/tmp/shot.png", ""});
    kit::ads().setListener(nullptr);

    const std::vector<std::string> expected = {
        "games.initialise()",
        "ads.disableLocationCheck()",
        "ads.initialise(87)",
        "share.initialise()",
        "ads.setListener(listener)",
        "ads.setAutoCaching(false, 87)",
        "ads.setAutoCaching(true, 16)",
        "ads.isReadyToShow(16)",
        "ads.show(16)",
        "games.setListener(listener)",
        "games.signIn()",
        "games.isSignedIn()",
        "games.submitScore(best_time, 12346)",
        "games.showLeaderboard(best_time)",
        "games.showAchievements()",
        "games.unlock(1min)",
        "games.increment(total1h, 2.5)",
        "share.share(my best, , /tmp/shot.png, )",
        "ads.setListener(null)",
    };
    EXPECT_EQ(fake.calls(), expected);
    EXPECT_EQ(fake.count("ads.setAutoCaching("), 2u);
    EXPECT_EQ(fake.adListener(), nullptr);
    kit::install(nullptr);
}

TEST(RecordingKit, AnswersAndFiresAsTheTestSays) {
    kit::RecordingKit& fake = kit::RecordingKit::install();
    Listener listener;
    EXPECT_FALSE(kit::ads().isReadyToShow(16));
    EXPECT_FALSE(kit::gameServices().isSignedIn());
    fake.setVideoReady(true);
    fake.setSignedIn(true);
    EXPECT_TRUE(kit::ads().isReadyToShow(16));
    EXPECT_TRUE(kit::gameServices().isSignedIn());

    fake.finishRewardedVideo();  // no listener yet: nothing happens
    fake.reportConnectionStatus(1000);
    EXPECT_TRUE(listener.heard.empty());
    kit::ads().setListener(&listener);
    kit::gameServices().setListener(&listener);
    fake.finishRewardedVideo(5, "gems");
    fake.reportConnectionStatus(1000);
    fake.reportConnectionStatus(7);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"video 5 gems", "status 1000", "status 7"}));
    kit::install(nullptr);
}

TEST(RecordingKit, StandsInUntilAKitIsInstalled) {
    kit::install(nullptr);
    kit::ads().show(16);  // harmless
    auto* standIn = dynamic_cast<kit::RecordingKit*>(&kit::installed());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->calls(), std::vector<std::string>{"ads.show(16)"});
}

TEST(RecordingActivity, RecordsCallsAnnouncesDialogsAndSendsTheAnswersItIsGiven) {
    kit::RecordingActivity& fake = kit::RecordingActivity::install();
    testing_support::HeardAnswers listener;
    kit::activity().setListener(&listener);
    fake.setSafeArea({0, 30, 0, 44});
    fake.setReviewShown(true);
    fake.setBuildNumber("42");
    fake.setImagePath("/tmp/best.png");
    kit::Activity& activity = kit::activity();
    activity.logEvent("Button", "Shop", "Eggs");
    activity.showAlert(0, "", "Quit?", "No", "Yes");
    fake.answerEvent(0);
    activity.showChoice("Achievements", "Leaderboards");
    fake.answerEvent(101);
    activity.beginShareRoutine();
    fake.answerPermission(1);
    activity.copyImageToExtDir();
    fake.answerImageCopied(true);
    EXPECT_EQ(activity.buildNumber(), "42");
    EXPECT_EQ(activity.imagePath(), "/tmp/best.png");
    EXPECT_TRUE(activity.requestReview());
    EXPECT_EQ(activity.safeArea(), engine::Rect(0, 30, 0, 44));
    activity.openUrl("https://example.com/");
    activity.sendNotification(14400, "Gift!", "1", "");
    activity.removeAllNotifications();
    EXPECT_EQ(fake.calls(),
              (std::vector<std::string>{
                  "logEvent(Button, Shop, Eggs)", "showAlert(0, , Quit?, No, Yes)",
                  "showChoice(Achievements, Leaderboards)", "beginShareRoutine()",
                  "copyImageToExtDir()", "buildNumber()", "imagePath()", "requestReview()",
                  "safeArea()", "openUrl(https://example.com/)",
                  "sendNotification(14400, Gift!, 1, )", "removeAllNotifications()"}));
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"opening", "event 0", "opening", "event 101",
                                        "permission 1", "copied true"}));
    kit::installActivity(nullptr);
}

TEST(RecordingActivity, AnswersWhileNobodyListensAreDroppedWithOneLineEach) {
    kit::RecordingActivity& fake = kit::RecordingActivity::install();
    std::vector<std::string> lines = testing_support::logOf([&] {
        fake.answerEvent(101);
        fake.answerPermission(1);
        fake.answerImageCopied(true);
    });
    EXPECT_EQ(lines.size(), 3u);
    kit::installActivity(nullptr);
}

}  // namespace
