// SDL input: mouse buttons as fingers 0 and 1, touch-screen fingers, keys and lifecycle,
// delivered through the director's input queue to a real layer.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/sdl/sdl_input.h"
#include "media_test_support.h"

namespace engine {
namespace {

struct Seen {
    TouchPhase phase;
    int id;
    Vec2 location;
};

class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() { return createAutoreleased<RecordingLayer>(); }
    void onTouchesBegan(const std::vector<Touch*>& t, Event*) override {
        note(TouchPhase::Began, t);
    }
    void onTouchesMoved(const std::vector<Touch*>& t, Event*) override {
        note(TouchPhase::Moved, t);
    }
    void onTouchesEnded(const std::vector<Touch*>& t, Event*) override {
        note(TouchPhase::Ended, t);
    }
    void onTouchesCancelled(const std::vector<Touch*>& t, Event*) override {
        note(TouchPhase::Cancelled, t);
    }
    std::vector<Seen> seen;

private:
    void note(TouchPhase phase, const std::vector<Touch*>& touches) {
        for (Touch* t : touches)
            seen.push_back({phase, t->getId(), t->getLocation()});
    }
};

class Input : public testing::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        Director::resetInstance();
        Director* director = Director::getInstance();
        // A 360x640 frame showing 720 design points across: two points per pixel.
        director->setOpenGLView(GLView::createWithRect("input", Rect(0, 0, 360, 640)));
        director->getOpenGLView()->setDesignResolutionSize(720, 1280,
                                                           ResolutionPolicy::FIXED_WIDTH);
        Scene* scene = Scene::create();
        layer_ = RecordingLayer::create();
        layer_->setTouchEnabled(true);
        scene->addChild(layer_);
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        input_ = std::make_unique<SdlInput>(director->getInputQueue(), *director->getOpenGLView());

        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) { released_.push_back(key); };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer_);
    }
    void TearDown() override {
        input_.reset();
        Director::resetInstance();
        MediaTest::TearDown();
    }

    SdlInput::Outcome send(SDL_Event event) {
        // The window is shown at half size: 180x320 window units per 360x640 frame.
        return input_->handle(event, Size(180, 320));
    }
    void mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

    RecordingLayer* layer_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    std::vector<KeyCode> released_;
};

TEST_F(Input, MouseButtonsAreTwoFingersInDesignPoints) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 90, 80);  // window centre-x, a quarter down
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 100;
    move.motion.y = 80;
    send(move);
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 300);
    frame();
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 300);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 80);
    frame();

    const auto& seen = layer_->seen;
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[0].location, Vec2(360, 960));  // window (90, 80) → frame (180, 160)
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[1].location, Vec2(400, 960));
    EXPECT_EQ(seen[2].phase, TouchPhase::Began);
    EXPECT_EQ(seen[2].id, 1);
    EXPECT_EQ(seen[2].location, Vec2(40, 80));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[3].id, 1);
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4].id, 0);
}

TEST_F(Input, TouchFingersTakeFreeIdsBesideTheMouse) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.5f;
    send(down);
    frame();
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    send(up);
    frame();
    const auto& seen = layer_->seen;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].id, 1);
    EXPECT_EQ(seen[1].location, Vec2(360, 640));
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[2].id, 1);
}

TEST_F(Input, EscapeIsBackAndLosingTheWindowCancelsFingers) {
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    send(key);
    key.key.keysym.sym = SDLK_F5;  // keys without a meaning are not passed on
    send(key);

    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_EQ(send(window), SdlInput::Outcome::EnterBackground);
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(send(window), SdlInput::Outcome::None);  // already in the background
    frame();
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_EQ(send(window), SdlInput::Outcome::EnterForeground);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(send(quit), SdlInput::Outcome::Quit);

    ASSERT_EQ(released_.size(), 1u);
    EXPECT_EQ(released_[0], KeyCode::Back);
    ASSERT_EQ(layer_->seen.size(), 2u);
    EXPECT_EQ(layer_->seen[1].phase, TouchPhase::Cancelled);
}

}  // namespace
}  // namespace engine
