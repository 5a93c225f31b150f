// Director, GL view and the fade transition.
//
// The director owns the frame: `mainLoop(dt)` runs one frame in this order — input queue,
// scene switch, scheduler (actions, node updates, timers), tasks other threads handed to the
// main thread, frame hooks (network completions), draw, autorelease pool. While the frame loop is
// stopped, `mainLoop` only drains the autorelease pool.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action_manager.h"
#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/core/input_queue.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace engine {

class Renderer;

enum class ResolutionPolicy {
    // The design width fills the frame; the visible height follows the frame's aspect.
    FIXED_WIDTH,
};

// The drawing surface as the game sees it: a frame in pixels and a design resolution.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, Rect rect);
    bool init(const std::string& title, Size frameSize);

    const std::string& getTitle() const { return title_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Frame pixels (origin top left, y down) to design points (origin bottom left, y up).
    Vec2 frameToDesign(Vec2 framePoint) const;

private:
    void updateVisibleSize();

    std::string title_;
    Size frameSize_, designSize_, visibleSize_;
    float scaleX_ = 1, scaleY_ = 1;
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
};

class Director {
public:
    static Director* getInstance();
    // Tears the director down to a fresh state: no scene, no view, nothing scheduled, no
    // task handed over by other threads.
    // Tests call it between cases.
    static void resetInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Enters the first scene at once.
    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame (of this frame when asked from a
    // touch or key handler): the old scene exits and is cleaned up, then the new one enters.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Stops / restarts the frame loop: while stopped there are no updates and no drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the host loop to end the application.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    void mainLoop(float dt);
    // Frames run so far and the total of their dt.
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Work run every frame after the scheduler, before drawing (network completions), in
    // the order added. Hooks belong to process-wide services, so they outlive resetInstance;
    // whoever adds one with shorter life removes it by the id it got.
    int addFrameHook(std::function<void()> hook);
    void removeFrameHook(int id);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    InputQueue& getInputQueue() { return inputQueue_; }

    ~Director();

private:
    Director();
    // Exits the running scene and drops everything scheduled, while still the instance.
    void teardown();
    void switchToNextScene();
    void runFrameHooks();
    void drawScene();

    ActionManager actionManager_;
    Scheduler scheduler_{actionManager_};
    EventDispatcher eventDispatcher_;
    InputQueue inputQueue_;
    RefPtr<GLView> view_;
    RefPtr<Scene> runningScene_, nextScene_;
    Renderer* renderer_ = nullptr;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
};

// Replaces the running scene through a fade: the old scene fades to the colour over the
// first half, the new one fades in from it over the second half. The old scene exits and
// the new one enters at the half; touches are not dispatched during the transition. When it
// ends the director runs the new scene on its own, and the new scene hears
// onEnterTransitionDidFinish. Use it as `replaceScene(TransitionFade::create(0.5f, next,
// Color3B::WHITE))`.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    using Scene::init;
    bool init(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint8_t parentOpacity) override;
    Scene* getInScene() const { return inScene_.get(); }

private:
    RefPtr<Scene> inScene_, outScene_;
    float duration_ = 0, elapsed_ = 0;
    Color3B color_;
    bool swapped_ = false;   // the old scene has exited and the new one entered
    bool finished_ = false;  // the director was asked to run the new scene on its own
};

}  // namespace engine
