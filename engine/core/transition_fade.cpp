// The fade between two scenes through a colour.
#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/core/time_tolerance.h"

namespace engine {

namespace {

void takeOut(Scene& scene) {
    scene.onExitTransitionDidStart();
    scene.onExit();
    scene.cleanup();
}

EventDispatcher& dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(duration, 0.0f);
    inScene_ = scene;
    outScene_ = Director::getInstance()->getRunningScene();
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    dispatcher().setEnabled(false);
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    if (!swapped_ && elapsed_ >= duration_ / 2 - kTimeTolerance) {
        swapped_ = true;
        if (outScene_ && outScene_->isRunning() && outScene_ != inScene_) takeOut(*outScene_);
        outScene_ = nullptr;
        if (!inScene_->isRunning()) inScene_->onEnter();
    }
    if (!finished_ && elapsed_ >= duration_ - kTimeTolerance) {
        finished_ = true;
        Director::getInstance()->replaceScene(inScene_.get());
    }
}

void TransitionFade::onExit() {
    Scene::onExit();
    dispatcher().setEnabled(true);
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
        return;
    }
    // Replaced before it ended: neither scene stays on.
    if (outScene_ && outScene_->isRunning() && outScene_ != inScene_) takeOut(*outScene_);
    if (swapped_ && inScene_->isRunning()) takeOut(*inScene_);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                           uint8_t parentOpacity) {
    Scene* shown = swapped_ ? inScene_.get() : outScene_.get();
    if (shown) shown->visit(renderer, parentTransform, parentOpacity);
    float half = duration_ / 2;
    float cover = half > 0 ? (swapped_ ? (duration_ - elapsed_) : elapsed_) / half : 1.0f;
    auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
    renderer.drawSolidRect(parentTransform, Director::getInstance()->getVisibleSize(),
                           Color4B{color_, alpha});
}

}  // namespace engine
