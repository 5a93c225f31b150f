// Director: the frame loop, the running scene and scene switches.
#include "engine/core/director.h"

#include "engine/core/log.h"
#include "engine/core/renderer.h"

namespace engine {

namespace {
Director* theDirector = nullptr;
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
    frameHooks_.clear();
    inputQueue_.clearTouches();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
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
    for (size_t i = 0, count = frameHooks_.size(); i < count; ++i)
        frameHooks_[i]();
    drawScene();
    AutoreleasePool::current().clear();  // what nobody retained this frame goes now
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(getVisibleSize(), Color4B::BLACK);
    if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
}

}  // namespace engine
