// Director: the frame loop, the running scene and scene switches.
#include "engine/core/director.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/renderer.h"

namespace engine {

namespace {

Director* theDirector = nullptr;

struct FrameHook {
    int id;
    std::function<void()> run;
};

// Never destroyed: a process-wide service may remove its hook while the process exits.
std::vector<FrameHook>& frameHooks() {
    static auto* hooks = new std::vector<FrameHook>();
    return *hooks;
}

}  // namespace

Director* Director::getInstance() {
    if (!theDirector) theDirector = new Director();
    return theDirector;
}

void Director::resetInstance() {
    if (!theDirector) return;
    // Torn down while still the instance: dying nodes find it to drop their actions and timers.
    theDirector->teardown();
    delete theDirector;
    theDirector = nullptr;
}

Director::Director() = default;

Director::~Director() {
    teardown();
}

void Director::teardown() {
    nextScene_ = nullptr;
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_ = nullptr;
    }
    AutoreleasePool::current().clear();
    view_ = nullptr;
    inputQueue_.clearTouches();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    dropMainThreadTasks();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size{};
}

Size Director::getWinSize() const {
    return getVisibleSize();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene without a scene");
        return;
    }
    if (runningScene_) {
        log("Director: runWithScene while a scene runs; replacing it");
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    switchToNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene without a scene");
        return;
    }
    nextScene_ = scene;
}

void Director::switchToNextScene() {
    if (!nextScene_) return;
    RefPtr<Scene> previous = std::move(runningScene_);
    runningScene_ = std::move(nextScene_);
    nextScene_ = nullptr;
    // A fade takes the old scene out itself, at its half-way point.
    bool fading = dynamic_cast<TransitionFade*>(runningScene_.get()) != nullptr;
    if (previous && !fading && previous != runningScene_) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    previous = nullptr;  // the old scene goes before the new one enters
    // The scene a fade brought in is already running.
    if (!runningScene_->isRunning()) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) {
        AutoreleasePool::current().clear();  // objects made while stopped are still freed
        return;
    }
    ++totalFrames_;
    totalTime_ += dt;
    inputQueue_.dispatch(eventDispatcher_);  // touches and keys of the last frame first
    switchToNextScene();                     // a handler may have replaced the scene
    scheduler_.update(dt);                   // actions, node updates, timers
    runMainThreadTasks();                    // what other threads handed over (the activity)
    runFrameHooks();                         // network completions
    drawScene();
    AutoreleasePool::current().clear();  // what nobody retained this frame goes now
}

int Director::addFrameHook(std::function<void()> hook) {
    static int lastId = 0;
    frameHooks().push_back(FrameHook{++lastId, std::move(hook)});
    return lastId;
}

void Director::removeFrameHook(int id) {
    std::erase_if(frameHooks(), [id](const FrameHook& hook) { return hook.id == id; });
}

void Director::runFrameHooks() {
    // A hook may add hooks (they start next frame) or remove them (they do not run again).
    std::vector<int> ids;
    for (const FrameHook& hook : frameHooks())
        ids.push_back(hook.id);
    for (int id : ids) {
        auto it = std::find_if(frameHooks().begin(), frameHooks().end(),
                               [id](const FrameHook& hook) { return hook.id == id; });
        if (it == frameHooks().end()) continue;
        std::function<void()> run = it->run;  // a copy: the list may change while it runs
        run();
    }
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(getVisibleSize(), Color4B::BLACK);
    if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
}

}  // namespace engine
