// The JNI back-end against a real Java VM: every call reaches its Java method with its
// signature and arguments in order, the callbacks come back through the names the VM finds
// in libtindra.so and run on the main thread in the next frame, and missing classes,
// missing or mismatched methods, exceptions, odd texts and odd answers do no harm.
#include <gtest/gtest.h>

#include <thread>

#include "android/jni/jni_activity.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/core/settings.h"
#include "engine/testing/headless_driver.h"
#include "kit/recording_kit.h"
#include "services/activity_bridge.h"
#include "services/game_services_helpers.h"
#include "services/time_string.h"
#include "storage/stringss.h"
#include "storage/user_data.h"
#include "tests/jni/java_vm.h"
#include "tests/support/heard_answers.h"
#include "tests/support/share_text.h"
#include "tests/support/temp_writable_folder.h"

namespace {

using jni_testing::activityCalls;
using jni_testing::callActivity;
using Calls = std::vector<std::string>;

class JniActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        callActivity("reset");
        kit::installActivity(std::make_unique<kit::JniActivity>());
        engine::settings::set(engine::settings::kAssetsDir, TINDRA_ASSETS);
        Stringss::getInstance()->setLanguage("en");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        for (const char* name : {"alertShown", "alertClosed"})
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) {
                    events.push_back(name);
                    eventThreads.push_back(std::this_thread::get_id());
                });
    }
    void TearDown() override {
        EXPECT_FALSE(jni_testing::exceptionPending());
        engine::setLogSink(nullptr);
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        kit::installActivity(nullptr);
        kit::install(nullptr);
        UserData::resetInstance();
        Stringss::resetInstance();
        engine::settings::clearOverrides();
    }
    kit::Activity& activity() { return kit::activity(); }
    size_t logLinesWith(const std::string& text) const {
        return size_t(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    testing_support::TempWritableFolder folder;
    engine::testing::HeadlessDriver driver{{1125, 2048}};
    kit::RecordingKit& services = kit::RecordingKit::install();
    std::vector<std::string> logLines, events;
    std::vector<std::thread::id> eventThreads;
};

// Every call without a result, with distinct arguments, and what the test activity records.
void callEveryVoidMethod(kit::JniActivity& jni) {
    jni.openUrl("market://details?id=com.quorvel.tindra");
    jni.sendNotification(39600, "Your gift is ready!", "1", "");
    jni.removeAllNotifications();
    jni.logEvent("Button", "Like", "Pressed");
    jni.showAlert(0, "", "Quit?", "No", "Yes");
    jni.showChoice("Achievements", "Leaderboards");
    jni.beginShareRoutine();
    jni.copyImageToExtDir();
    jni.finishShare("My best: 1 h 2 min 5 s");
}
const Calls kEveryVoidCall = {
    "openUrl(market://details?id=com.quorvel.tindra)",
    "sendNotification(39600, Your gift is ready!, 1, )",
    "removeAllNotifications()",
    "logEvent(Button, Like, Pressed)",
    "showAlert(0, , Quit?, No, Yes)",
    "onRatings(Achievements, Leaderboards)",
    "beginShareRoutine()",
    "copyImageToExtDir()",
    "finishShare(My best: 1 h 2 min 5 s)",
};

TEST_F(JniActivityTest, EveryCallReachesItsMethodWithItsArgumentsInOrder) {
    callActivity("answerBuildNumber", "318");
    callActivity("answerImagePath", "/sdcard/Pictures/tindra.png");
    auto& jni = static_cast<kit::JniActivity&>(activity());
    EXPECT_EQ(jni.buildNumber(), "318");
    callEveryVoidMethod(jni);
    EXPECT_EQ(jni.imagePath(), "/sdcard/Pictures/tindra.png");
    EXPECT_FALSE(jni.requestReview());
    EXPECT_EQ(jni.safeArea(), engine::Rect());
    Calls expected = {"buildNumber()"};
    expected.insert(expected.end(), kEveryVoidCall.begin(), kEveryVoidCall.end());
    expected.push_back("getImagePath()");
    EXPECT_EQ(activityCalls(), expected);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(JniActivityTest, DialogsAreAnnouncedBeforeJavaIsCalled) {
    testing_support::HeardAnswers listener;
    activity().setListener(&listener);
    activity().showAlert(0, "", "Quit?", "No", "Yes");
    activity().showChoice("Achievements", "Leaderboards");
    EXPECT_EQ(listener.heard, (Calls{"opening", "opening"}));
    EXPECT_EQ(activityCalls().size(), 2u);
}

// Activities that lack what is called: every call a silent no-op.
TEST_F(JniActivityTest, WithoutTheClassOrItsMethodsEveryCallIsANoOp) {
    for (const char* className :
         {"com/quorvel/tindra/BareActivity", "com/quorvel/tindra/MismatchedActivity",
          "com/quorvel/tindra/NoSuchActivity"}) {
        SCOPED_TRACE(className);
        kit::JniActivity jni(className);
        testing_support::HeardAnswers listener;
        jni.setListener(&listener);
        logLines.clear();
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(jni.buildNumber(), "");
            EXPECT_EQ(jni.imagePath(), "");
            callEveryVoidMethod(jni);
            EXPECT_FALSE(jni_testing::exceptionPending());
        }
        EXPECT_TRUE(listener.heard.empty());  // no "alertShown" for a dialog never shown
        EXPECT_TRUE(activityCalls().empty());
        EXPECT_FALSE(logLines.empty());
        std::vector<std::string> once = logLines;  // each missing piece is told once
        std::sort(once.begin(), once.end());
        EXPECT_EQ(std::unique(once.begin(), once.end()), once.end());
    }
}

TEST_F(JniActivityTest, AThrowingMethodIsClearedLoggedAndTheNextCallWorks) {
    callActivity("throwIn", "logEvent");
    activity().logEvent("Game", "Normal", "Start");
    EXPECT_FALSE(jni_testing::exceptionPending());
    EXPECT_EQ(logLinesWith("AppActivity.logEvent threw java.lang.IllegalStateException"), 1u);

    callActivity("throwIn", "buildNumber");
    callActivity("answerBuildNumber", "318");
    EXPECT_EQ(activity().buildNumber(), "");  // a throw is no answer, and is not kept
    callActivity("throwIn", "");
    EXPECT_EQ(activity().buildNumber(), "318");
    activity().logEvent("Game", "Normal", "Finish");
    EXPECT_EQ(activityCalls(), (Calls{"logEvent(Game, Normal, Start)", "buildNumber()",
                                      "buildNumber()", "logEvent(Game, Normal, Finish)"}));
}

TEST_F(JniActivityTest, BuildNumberAndImagePathAreAskedUntilTheyAreNotEmptyThenKept) {
    struct Case {
        const char* method;
        const char* answerWith;
        std::string (kit::Activity::*ask)();
    };
    const Case cases[] = {
        {"buildNumber", "answerBuildNumber", &kit::Activity::buildNumber},
        {"getImagePath", "answerImagePath", &kit::Activity::imagePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        callActivity("reset");
        EXPECT_EQ((activity().*c.ask)(), "");  // Java answers null
        callActivity(c.answerWith, "");
        EXPECT_EQ((activity().*c.ask)(), "");
        callActivity(c.answerWith, "318");
        EXPECT_EQ((activity().*c.ask)(), "318");
        callActivity(c.answerWith, "319");
        EXPECT_EQ((activity().*c.ask)(), "318");
        EXPECT_EQ(activityCalls(), Calls(3, std::string(c.method) + "()"));
    }
}

TEST_F(JniActivityTest, EmojiAndChineseCrossBothWays) {
    activity().logEvent("Egg", "Select", "egg 🥚 蛋 𠀀");
    EXPECT_EQ(jni_testing::stringFromActivity("lastTextCodePoints"),
              "65 67 67 20 1F95A 20 86CB 20 20000");
    callActivity("answerBuildNumber", "🥚蛋𠀀");
    EXPECT_EQ(activity().buildNumber(), "🥚蛋𠀀");
}

TEST_F(JniActivityTest, IllFormedUtf8ArrivesAsReplacementsAndHugeTextsArriveWhole) {
    activity().logEvent("Egg", "Select", "a\xFF\xED\xA0\x80z");
    EXPECT_EQ(jni_testing::stringFromActivity("lastTextCodePoints"), "61 FFFD FFFD FFFD FFFD 7A");
    std::string huge(10 * 1024 * 1024, 'x');
    activity().logEvent("Egg", "Select", huge);
    EXPECT_EQ(jni_testing::intFromActivity("lastTextLength"), int(huge.size()));
}

// The answers through the bridge, as the game hears them.
class JniAnswersTest : public JniActivityTest {
protected:
    void SetUp() override {
        JniActivityTest::SetUp();
        clearAllNotifications();  // as the start-up does; the bridge now listens
        callActivity("reset");
    }
};

TEST_F(JniAnswersTest, EachAnswerRunsOnTheMainThreadInTheNextFrameWhicheverThreadItCameOn) {
    struct Case {
        int code;
        bool ends;
        Calls serviceCalls;
    };
    const Case cases[] = {
        {0, true, {}},
        {100, false, {"games.showAchievements()"}},
        {101, false, {"games.showLeaderboard(best_time)"}},
        {7, false, {}},
        {-1, false, {}},
        {2147483647, false, {}},
    };
    for (const char* from : {"sendEvent", "sendEventFromThread"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(from) + " " + std::to_string(c.code));
            driver.director().startAnimation();
            engine::Director::resetInstance();
            engine::Director::getInstance()->setOpenGLView(
                engine::GLView::createWithRect("jni", {0, 0, 1125, 2048}));
            services.clearCalls();
            events.clear();
            eventThreads.clear();
            callActivity(from, c.code);
            EXPECT_TRUE(events.empty());  // not before the frame
            driver.runFrames(1);
            EXPECT_EQ(events, Calls{"alertClosed"});
            EXPECT_EQ(eventThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
            EXPECT_EQ(driver.director().isEnded(), c.ends);
            EXPECT_EQ(services.calls(), c.serviceCalls);
        }
    }
}

TEST_F(JniAnswersTest, TheLeaderboardChoiceOpensWhatJavaAnswers) {
    showLeaderboard();
    EXPECT_EQ(events, Calls{"alertShown"});
    EXPECT_EQ(activityCalls(), Calls{"onRatings(Achievements, Leaderboards)"});
    callActivity("sendEvent", 101);
    driver.runFrames(1);
    EXPECT_EQ(events, (Calls{"alertShown", "alertClosed"}));
    EXPECT_EQ(services.calls(), Calls{"games.showLeaderboard(best_time)"});
}

TEST_F(JniAnswersTest, ThePermissionDecidesWhetherThePictureGoesWithTheBestTime) {
    UserData::getInstance()->set_float(3725.5f, "best");  // one hour: the long form
    callActivity("answerImagePath", "/sdcard/Pictures/tindra.png");
    struct Case {
        const char* language;
        int permission;
        bool copied;
        Calls javaCalls;
        std::string image;
    };
    const Case cases[] = {
        {"en",
         1,
         true,
         {"beginShareRoutine()", "copyImageToExtDir()", "getImagePath()"},
         "/sdcard/Pictures/tindra.png"},
        {"ru",
         1,
         true,
         {"beginShareRoutine()", "copyImageToExtDir()"},
         "/sdcard/Pictures/tindra.png"},
        {"en", 1, false, {"beginShareRoutine()", "copyImageToExtDir()"}, ""},
        {"ru", 0, true, {"beginShareRoutine()"}, ""},
        {"en", -3, true, {"beginShareRoutine()"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.permission));
        std::string text = testing_support::expectedShareText(3725.5f, c.language);
        EXPECT_NE(text.find(getTimeString(3725.5f, TIME_WORDS)), std::string::npos);
        callActivity("reset");
        callActivity("answerImagePath", "/sdcard/Pictures/tindra.png");
        jni_testing::answerShareRoutine(c.permission, c.copied);
        services.clearCalls();
        SharePost();
        driver.runFrames(2);  // the permission, then the copied picture
        EXPECT_EQ(activityCalls(), c.javaCalls);
        EXPECT_EQ(services.calls(), Calls{"share.share(" + text + ", , " + c.image + ", )"});
    }
}

}  // namespace
