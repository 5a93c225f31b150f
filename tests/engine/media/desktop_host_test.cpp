// The desktop host: offscreen and dummy-window runs of a small application, screenshots,
// ending, and the report when no window can be opened.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/sdl_audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/sdl/desktop_host.h"
#include "media_test_support.h"

namespace engine {
namespace {

// Runs a coloured scene and can end itself after a number of frames.
class SmallApp : public Application {
public:
    explicit SmallApp(int endAfterFrames = 0) : endAfterFrames_(endAfterFrames) {}

    bool applicationDidFinishLaunching() override {
        ++launches;
        auto* sound = dynamic_cast<SdlAudioEngine*>(AudioEngine::getInstance());
        audibleAtLaunch = sound && sound->isAvailable();
        Director* director = Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(720, 1280,
                                                           ResolutionPolicy::FIXED_WIDTH);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(200, 30, 30, 255)));
        if (endAfterFrames_ > 0) {
            scene->schedule(
                [this](float) {
                    if (++frames_ == endAfterFrames_) Director::getInstance()->end();
                },
                0, "end");
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int launches = 0;
    bool audibleAtLaunch = false;

private:
    int endAfterFrames_;
    int frames_ = 0;
};

class Host : public testing::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        Director::resetInstance();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        Director::resetInstance();
        MediaTest::TearDown();
    }
};

TEST_F(Host, OffscreenRunWritesTheScreenshotOfTheChosenFrame) {
    SmallApp app;
    DesktopHostOptions options;
    options.window = false;
    options.frameSize = Size(180, 320);
    options.maxFrames = 3;
    options.screenshotFrame = 2;
    options.screenshotPath = (temp_ / "shot.png").string();
    HostResult result = DesktopHost(options).run(app);

    EXPECT_EQ(result.status, HostStatus::Ended);
    EXPECT_EQ(result.frames, 3u);
    EXPECT_EQ(app.launches, 1);
    ASSERT_TRUE(result.screenshotWritten);
    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 180);
    EXPECT_EQ(shot->h, 320);
    // The colour layer fills the frame.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t centre = static_cast<uint32_t*>(argb->pixels)[160 * argb->w + 90];
    EXPECT_EQ(centre, 0xFFC81E1Eu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
    // The GL view the host made has the title and frame size of the options.
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getTitle(), "Tindra");
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(180, 320));
}

TEST_F(Host, WindowRunEndsWhenTheDirectorIsEnded) {
    SmallApp app(4);
    DesktopHostOptions options;
    options.frameSize = Size(90, 160);
    options.fixedStep = true;
    options.maxFrames = 100;
    HostResult result = DesktopHost(options).run(app);
    EXPECT_EQ(result.status, HostStatus::Ended);
    EXPECT_EQ(result.frames, 4u);  // the fourth frame ends it; no fifth one runs
    EXPECT_FALSE(result.screenshotWritten);
}

TEST_F(Host, AWindowPlaysItsSoundAndAnOffscreenRunStaysSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (bool window : {true, false}) {
        SmallApp app(2);
        DesktopHostOptions options;
        options.window = window;
        options.frameSize = Size(90, 160);
        DesktopHost(options).run(app);
        EXPECT_EQ(app.audibleAtLaunch, window) << "window " << window;
        EXPECT_FALSE(dynamic_cast<SdlAudioEngine*>(AudioEngine::getInstance()));  // given back
    }
}

TEST_F(Host, ReportsWhenNoWindowCanBeOpened) {
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    SmallApp app;
    DesktopHostOptions options;
    options.maxFrames = 1;
    HostResult result = DesktopHost(options).run(app);
    EXPECT_EQ(result.status, HostStatus::NoDisplay);
    EXPECT_NE(result.message.find("headless"), std::string::npos);
    EXPECT_EQ(app.launches, 0);  // the game never starts without its window
}

}  // namespace
}  // namespace engine
