// GameApp against the recording kit with the real scene, started by its own start-up: the
// order of the service calls, the design resolution, sign-in and the connection callback,
// and the trips to the background and back.
#include "app/game/game_app.h"

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/core/user_default.h"
#include "services/gift_manager.h"
#include "services/local_clock.h"
#include "storage/stringss.h"
#include "tests/scene/scene_fixture.h"

namespace {

class GameAppTest : public SceneFixture {
protected:
    // What the user defaults file holds now (what the next start would read).
    bool flushedSignInFlag() {
        engine::UserDefault::resetInstance();
        return engine::UserDefault::getInstance()->getBoolForKey("velmox_play_login");
    }
    void rememberSignIn() {
        engine::UserDefault::getInstance()->setBoolForKey("velmox_play_login", true);
        engine::UserDefault::getInstance()->flush();
    }
    // A later start of the game in the same test: the previous one goes first.
    HelloWorld& relaunch(engine::Size frame = {1125, 2048}) {
        driver.reset();
        app.reset();
        kit->clearCalls();
        return launch(frame);
    }
    size_t indexOf(const std::vector<std::string>& calls, const std::string& call) {
        auto found = std::find(calls.begin(), calls.end(), call);
        EXPECT_NE(found, calls.end()) << call;
        return size_t(found - calls.begin());
    }
};

TEST_F(GameAppTest, StartUpReadiesTheServicesBeforeTheScreenAndTheScene) {
    launch();
    const std::vector<std::string>& calls = kit->calls();
    const std::vector<std::string> services = {
        "games.initialise()", "ads.disableLocationCheck()",  "ads.initialise(87)",
        "share.initialise()", "games.setListener(listener)",
    };
    ASSERT_GE(calls.size(), services.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5), services);
    EXPECT_EQ(kit->count("games.signIn("), 0u);  // never signed in before
    EXPECT_EQ(kit->gameServicesListener(), app.get());
    // The scene comes last: it registers itself as the ad listener.
    EXPECT_GT(indexOf(calls, "ads.setListener(listener)"), 4u);
    // Notifications are cleared before the scene asks for the safe area.
    EXPECT_LT(indexOf(activity->calls(), "removeAllNotifications()"),
              indexOf(activity->calls(), "safeArea()"));

    engine::Director& director = *engine::Director::getInstance();
    EXPECT_FLOAT_EQ(float(director.getAnimationInterval()), 0.016666668f);
    EXPECT_NE(director.getRunningScene(), nullptr);
    engine::GLContextAttrs attrs =
        (app->initGLContextAttrs(), engine::Application::getGLContextAttrs());
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(GameAppTest, WithoutAViewStartUpMakesOneTitledMyGame) {
    driver = std::make_unique<engine::testing::HeadlessDriver>(engine::Size{562, 1000});
    engine::Director::getInstance()->setOpenGLView(nullptr);
    app = std::make_unique<GameApp>();
    ASSERT_TRUE(driver->launch());
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "My Game");
    EXPECT_EQ(view->getDesignResolutionSize().width, designWidthForFrame(view->getFrameSize()));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(GameAppTest, APlayerWhoSignedInBeforeIsSignedInRightAfterTheListenerIsSet) {
    rememberSignIn();
    launch();
    const std::vector<std::string>& calls = kit->calls();
    EXPECT_EQ(indexOf(calls, "games.signIn()"), indexOf(calls, "games.setListener(listener)") + 1);
    EXPECT_EQ(kit->count("games.signIn("), 1u);
}

TEST_F(GameAppTest, TheDesignWidthFollowsTheFramesAspectRatio) {
    struct Case {
        engine::Size frame;
        float width;
    };
    const Case cases[] = {
        {{768, 1024}, 1536},   // 4/3
        {{1000, 1500}, 1300},  // exactly 1.5
        {{1000, 1600}, 1300},  // exactly 1.6
        {{1000, 1700}, 1125},  // exactly 1.7
        {{1080, 1920}, 1125},  // 16/9
        {{562, 1000}, 1125},   // the desktop window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.height / c.frame.width);
        EXPECT_EQ(designWidthForFrame(c.frame), c.width);
        relaunch(c.frame);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        EXPECT_FLOAT_EQ(visible.width, c.width);
        EXPECT_FLOAT_EQ(visible.height, c.frame.height * c.width / c.frame.width);
        EXPECT_FLOAT_EQ(scene().W, c.width);
    }
}

TEST_F(GameAppTest, ConnectingReportsASavedBestAboveTheLeastTimeAndRemembersTheSignIn) {
    struct Case {
        float best;
        std::vector<std::string> submitted;
    };
    const Case cases[] = {
        {0, {}},         // never played
        {0.00001f, {}},  // not above the least time
        {12.3456f, {"games.submitScore(best_time, 12346)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        saveFloat("best", c.best);
        relaunch();
        kit->clearCalls();
        kit->reportConnectionStatus(1000);
        EXPECT_EQ(kit->calls(), c.submitted);
        EXPECT_TRUE(flushedSignInFlag());
    }
    kit->clearCalls();
    kit->reportConnectionStatus(1000);  // connecting again reports again
    EXPECT_EQ(kit->calls(), std::vector<std::string>{"games.submitScore(best_time, 12346)"});
}

TEST_F(GameAppTest, AFailedConnectionOnlyFlushesTheUserDefaults) {
    saveFloat("best", 30);
    launch();
    kit->clearCalls();
    engine::UserDefault::getInstance()->setBoolForKey("review", true);  // not yet on disk
    kit->reportConnectionStatus(2);
    EXPECT_TRUE(kit->calls().empty());
    EXPECT_FALSE(flushedSignInFlag());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("review"));
}

TEST_F(GameAppTest, TheEventsArePostedWhileTheFrameLoopStillRunsOrIsStillStopped) {
    launch();
    engine::Director& director = *engine::Director::getInstance();
    std::vector<std::string> heard;
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : {"enterBackground", "enterForeground"})
        center->addObserver(&heard, name, [&, name](engine::Ref*) {
            heard.push_back(std::string(name) + (director.isAnimating() ? " running" : " stopped"));
        });
    activity->clearCalls();

    driver->enterBackground();
    uint64_t framesBefore = director.getTotalFrames();
    frames(5);
    EXPECT_EQ(director.getTotalFrames(), framesBefore);  // no frames in the background
    EXPECT_EQ(activity->calls(), std::vector<std::string>{"removeAllNotifications()"});
    driver->enterForeground();
    frames(5);
    EXPECT_EQ(director.getTotalFrames(), framesBefore + 5);
    EXPECT_EQ(activity->count("removeAllNotifications("), 2u);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"enterBackground running", "enterForeground stopped"}));
    center->removeAllObservers(&heard);
}

TEST_F(GameAppTest, ReturningSignedOutForgetsTheSignInWithoutFlushing) {
    rememberSignIn();
    launch();
    kit->setSignedIn(true);
    driver->enterBackground();
    driver->enterForeground();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("velmox_play_login"));

    kit->setSignedIn(false);
    driver->enterBackground();
    driver->enterForeground();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("velmox_play_login"));
    EXPECT_TRUE(flushedSignInFlag());  // the file still says signed in ...
    engine::UserDefault::getInstance()->setBoolForKey("velmox_play_login", false);
    engine::UserDefault::getInstance()->flush();
    relaunch();  // ... until something flushes; then the next start does not sign in
    EXPECT_EQ(kit->count("games.signIn("), 0u);
}

TEST_F(GameAppTest, EachTripToTheBackgroundClearsThenSchedulesTheOneGiftReminder) {
    setenv("TZ", "UTC", 1);
    fixLocalClock(12 * 3600);  // noon: four hours on is still day time
    launch();
    GiftManager::getInstance()->timeToGift = 3 * 3600;
    activity->clearCalls();

    driver->enterBackground();
    driver->enterForeground();
    driver->enterBackground();
    const std::string reminder = "sendNotification(14400, " +
                                 std::string(Stringss::getInstance()->getString("gift_ready")) +
                                 ", 1, )";
    EXPECT_EQ(activity->calls(), (std::vector<std::string>{"removeAllNotifications()", reminder,
                                                           "removeAllNotifications()",
                                                           "removeAllNotifications()", reminder}));

    GiftManager::getInstance()->timeToGift = 0;  // due: nothing to remind of
    driver->enterForeground();
    activity->clearCalls();
    driver->enterBackground();
    EXPECT_EQ(activity->calls(), std::vector<std::string>{"removeAllNotifications()"});
    fixLocalClock(std::nullopt);
    unsetenv("TZ");
}

}  // namespace
