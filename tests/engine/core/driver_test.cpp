// The headless driver with an application: start-up, trips to the background and back, and
// the order of the work in one frame.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/notification_center.h"
#include "engine/core/renderer.h"
#include "engine_test.h"

namespace engine {
namespace {

// An application in the shape the game's takes: it runs a scene at start and stops the
// frame loop in the background.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setAnimationInterval(1.0 / 60);
        director->getOpenGLView()->setDesignResolutionSize(1125, 2048,
                                                           ResolutionPolicy::FIXED_WIDTH);
        scene = Scene::create();
        scene->schedule([this](float) { ++frames; }, 0, "frames");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        NotificationCenter::getInstance()->postNotification("enterBackground");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        NotificationCenter::getInstance()->postNotification("enterForeground");
        Director::getInstance()->startAnimation();
    }
    Scene* scene = nullptr;
    int frames = 0;
};

class Driver : public test::EngineTest {};

TEST_F(Driver, LaunchesTheApplicationAndCarriesItThroughTheBackground) {
    EXPECT_FALSE(driver_.launch());  // no application yet
    TestApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_TRUE(driver_.launch());
    EXPECT_EQ(director().getRunningScene(), app.scene);
    EXPECT_NEAR(director().getVisibleSize().height, 2000, 1e-2);  // 1080 x 1920 frame

    std::vector<std::string> events;
    NotificationCenter* center = NotificationCenter::getInstance();
    for (const char* name : {"enterBackground", "enterForeground"}) {
        center->addObserver(this, name, [&events, name](Ref*) { events.push_back(name); });
    }
    driver_.runSeconds(1);
    EXPECT_EQ(app.frames, 60);
    driver_.enterBackground();
    driver_.runSeconds(1);
    EXPECT_EQ(app.frames, 60);
    driver_.enterForeground();
    driver_.runFrames(3);
    EXPECT_EQ(app.frames, 63);
    EXPECT_EQ(events, (std::vector<std::string>{"enterBackground", "enterForeground"}));
    center->removeAllObservers(this);
}

// Logs the start of each drawn frame.
class FrameLogRenderer : public NullRenderer {
public:
    explicit FrameLogRenderer(std::vector<std::string>& calls) : calls_(calls) {}
    void beginFrame(Size, Color4B) override { calls_.push_back("draw"); }

private:
    std::vector<std::string>& calls_;
};

TEST_F(Driver, AFrameRunsInputSceneSwitchSchedulerHooksDrawThenThePool) {
    FrameLogRenderer renderer(calls_);
    director().setRenderer(&renderer);
    Scene* first = runNewScene();
    auto* listener = EventListenerTouchAllAtOnce::create();
    Scene* second = test::Logged<Scene>::create("second", calls_);
    second->retain();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        calls_.push_back("touch");
        director().replaceScene(second);
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, first);
    second->scheduleOnce([&](float) { calls_.push_back("timer"); }, 0, "timer");
    int hook = director().addFrameHook([&] {
        calls_.push_back(AutoreleasePool::current().size() > 0 ? "hook, pool full" : "hook");
    });
    Node::create();  // something for the pool to drop at the end of the frame
    driver_.touchBegan(1, {0, 0});
    driver_.runFrames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"touch", "second enter", "second entered", "timer",
                                                "hook, pool full", "draw"}));
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
    second->release();
    director().removeFrameHook(hook);
    director().setRenderer(nullptr);
}

TEST_F(Driver, FrameHooksOutliveTheDirectorUntilRemoved) {
    int runs = 0, other = 0;
    int hook = director().addFrameHook([&] { ++runs; });
    int victim = director().addFrameHook([&] { ++other; });
    int remover = director().addFrameHook([&] { director().removeFrameHook(victim); });
    driver_.runFrames(1);
    Director::resetInstance();  // as a test does between cases
    driver_.runFrames(2);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(other, 1);
    director().removeFrameHook(hook);
    director().removeFrameHook(remover);
    driver_.runFrames(1);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace engine
