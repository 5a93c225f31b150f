// Director: the visible size of the fixed-width policy, the frame loop, and replacing scenes
// directly and through a fade.
#include <gtest/gtest.h>

#include "engine/core/renderer.h"
#include "engine_test.h"

namespace engine {
namespace {

// Checks how the director sizes the view, steps frames and passes from one scene to the next.
// Scenes that log their life-cycle calls give the exact order of leaving, exit, destruction and
// entry, and a renderer that records rectangle colours shows what a frame draws. Scene changes
// take effect inside the frame loop, so the tests step the driver a known number of frames at 60
// per second and look on both sides of the moment of change.
class DirectorTest : public test::EngineTest {};

TEST_F(DirectorTest, FixedWidthKeepsTheDesignWidthAndFollowsTheFrameAspect) {
    struct Case {
        Size frame, design, visible;
    } cases[] = {
        {{1080, 1920}, {1125, 2048}, {1125, 2000}}, {{1536, 2048}, {1536, 2048}, {1536, 2048}},
        {{750, 1125}, {1300, 2048}, {1300, 1950}},  {{1000, 2000}, {1125, 2048}, {1125, 2250}},
        {{2048, 1536}, {1536, 2048}, {1536, 1152}},  // landscape frame
    };
    for (const Case& c : cases) {
        GLView* view = director().getOpenGLView();
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.design.width, c.design.height,
                                      ResolutionPolicy::FIXED_WIDTH);
        // The design width is kept and the height follows the frame: 1125 * 1920 / 1080 = 2000.
        // The design height of 2048 has no part in it.
        EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 1e-2);
        EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 1e-2);
        EXPECT_EQ(view->getScaleX(), c.frame.width / c.design.width);
        EXPECT_EQ(view->getScaleY(), view->getScaleX());
    }
    // Frame pixels (y down) to design points (y up).
    Vec2 p = director().getOpenGLView()->frameToDesign({1024, 0});
    EXPECT_NEAR(p.x, 768, 1e-2);
    EXPECT_NEAR(p.y, 1152, 1e-2);
}

TEST_F(DirectorTest, ScenesTakeTheVisibleSize) {
    director().getOpenGLView()->setDesignResolutionSize(1125, 2048, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1125, 2000));
    EXPECT_EQ(LayerColor::create(Color4B::RED)->getContentSize(), Size(1125, 2000));
}

TEST_F(DirectorTest, AStoppedLoopRunsNothing) {
    Scene* scene = runNewScene();
    int updates = 0;
    // An interval of 0 calls the function once per frame.
    scene->schedule([&](float) { ++updates; }, 0, "count");
    driver_.runFrames(3);
    director().stopAnimation();
    driver_.runFrames(10);
    EXPECT_EQ(updates, 3);
    // The ten stopped frames count neither as frames nor as time, so after the restart the total
    // is 5 frames and 5 / 60 s.
    EXPECT_EQ(director().getTotalFrames(), 3u);
    director().startAnimation();
    driver_.runFrames(2);
    EXPECT_EQ(updates, 5);
    EXPECT_NEAR(director().getTotalTime(), 5 / 60.0, 1e-6);
}

TEST_F(DirectorTest, TheAutoreleasePoolIsDrainedOncePerFrame) {
    runNewScene();
    RefPtr<Node> kept = Node::create();
    Node* loose = Node::create();
    // A new node belongs to the pool until the frame ends. After the drain only the RefPtr's
    // reference to kept is left, and loose must not be used any more.
    EXPECT_TRUE(AutoreleasePool::current().contains(loose));
    driver_.runFrames(1);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

// Counts the rectangles it is asked to draw, with their colours.
class RecordingRenderer : public NullRenderer {
public:
    // Clearing here means that rects holds the colours of the latest frame only.
    void beginFrame(Size, Color4B) override { rects.clear(); }
    void endFrame() override {}
    void drawSolidRect(const AffineTransform&, Size, Color4B color) override {
        rects.push_back(color);
    }
    std::vector<Color4B> rects;
};

TEST_F(DirectorTest, DrawsVisibleNodesInZOrderThroughTheRenderer) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = runNewScene();
    // The layers are added against their z-order, so the expected red before blue can only come
    // from sorting; the hidden green one must not be drawn.
    scene->addChild(LayerColor::create({0, 0, 255, 255}), 2);
    scene->addChild(LayerColor::create({255, 0, 0, 128}), -1);
    LayerColor* hidden = LayerColor::create(Color4B::GREEN);
    hidden->setVisible(false);
    scene->addChild(hidden);
    driver_.runFrames(1);
    EXPECT_EQ(renderer.rects, (std::vector<Color4B>{{255, 0, 0, 128}, {0, 0, 255, 255}}));
    // The renderer is local to the test, so the director must let go of its address before it goes
    // out of scope.
    director().setRenderer(nullptr);
}

using LoggedScene = test::Logged<Scene>;

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheStartOfTheNextFrame) {
    director().runWithScene(LoggedScene::create("first", calls_));
    EXPECT_EQ(calls_, (std::vector<std::string>{"first enter", "first entered"}));
    driver_.runFrames(1);  // the pool lets go of the new scene
    calls_.clear();
    LoggedScene* second = LoggedScene::create("second", calls_);
    // The request is only noted here; no scene is called until the next frame starts.
    director().replaceScene(second);
    EXPECT_TRUE(calls_.empty());
    driver_.runFrames(1);
    EXPECT_EQ(director().getRunningScene(), second);
    // The old scene is gone completely before the new one enters, so the two are never active
    // together.
    EXPECT_EQ(calls_, (std::vector<std::string>{"first leaving", "first exit", "first destroyed",
                                                "second enter", "second entered"}));
}

TEST_F(DirectorTest, FadeExitsTheOldSceneAndEntersTheNewOneAtHalfTime) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().runWithScene(LoggedScene::create("old", calls_));
    driver_.runFrames(1);
    calls_.clear();
    LoggedScene* next = LoggedScene::create("new", calls_);
    director().replaceScene(TransitionFade::create(0.5f, next, Color3B::WHITE));

    driver_.runFrames(14);  // the first half: the old scene fades to white
    // The fade is already running, but the old scene has not been told to leave: it is still shown
    // beneath the growing cover.
    EXPECT_TRUE(calls_.empty());
    ASSERT_FALSE(renderer.rects.empty());
    // The cover is drawn last, over the scene, so it is the last rectangle; near half time it is
    // almost opaque.
    EXPECT_EQ(renderer.rects.back().r, 255);
    EXPECT_GT(renderer.rects.back().a, 200);
    driver_.runFrames(1);  // half time
    // The new scene has entered but not yet had its "entered" call, which comes only when the fade
    // is over.
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"old leaving", "old exit", "old destroyed", "new enter"}));
    driver_.runFrames(15);  // the second half: the new scene fades in
    // After 30 frames the transition is still the running scene; it hands over in the frame after.
    EXPECT_NE(director().getRunningScene(), next);
    driver_.runFrames(1);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(calls_.back(), "new entered");
    EXPECT_EQ(renderer.rects.size(), 0u);  // nothing over the new scene any more
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, TouchesAreNotDeliveredDuringAFade) {
    Layer* layer = Layer::create();
    int touches = 0;
    auto listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    Scene* next = Scene::create();
    next->addChild(layer);
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    runNewScene();
    director().replaceScene(TransitionFade::create(0.5f, next, Color3B::WHITE));
    // 20 frames are past the half time of 15, so the layer's scene is in and its listener could be
    // reached; the tap is dropped because of the fade.
    driver_.runFrames(20);
    driver_.tap(1, {10, 10});
    EXPECT_EQ(touches, 0);
    // 40 frames in all are more than the fade needs, so the same kind of tap now arrives.
    driver_.runFrames(20);
    driver_.tap(2, {10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, ReplacingDuringAFadeLeavesOnlyTheLatestScene) {
    director().runWithScene(LoggedScene::create("a", calls_));
    director().replaceScene(
        TransitionFade::create(0.5f, LoggedScene::create("b", calls_), Color3B::BLACK));
    driver_.runFrames(20);  // b is in
    director().replaceScene(LoggedScene::create("c", calls_));
    driver_.runFrames(1);
    // The fade is cut short after b entered, so b leaves and is destroyed without ever getting "b
    // entered"; c, which comes without a fade, gets both calls at once.
    EXPECT_EQ(calls_, (std::vector<std::string>{"a enter", "a entered", "a leaving", "a exit",
                                                "a destroyed", "b enter", "b leaving", "b exit",
                                                "b destroyed", "c enter", "c entered"}));
    // Touches are off during a fade, so a fade that is interrupted has to turn the dispatcher on
    // again, or c would get none.
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

}  // namespace
}  // namespace engine
