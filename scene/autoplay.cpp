// The autoplay finger's behaviour, one frame at a time.
#include "scene/autoplay.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/director.h"
#include "engine/core/settings.h"
#include "engine/media/sprite.h"
#include "scene/hello_world.h"

namespace {
constexpr float kReaction = 0.4f;      // seconds before a press or a tap
constexpr float kRestartPause = 1.0f;  // seconds between the explosion and the tap
constexpr float kHistorySeconds = 1.0f;
constexpr float kSteadyStart = 1.0f;  // seconds of a round without slips
constexpr float kPi = 3.14159265f;

// Slips per second: rare while the egg dawdles, frequent once it races.
float slipsPerSecond(float speed) {
    float fast = speed / 1000;
    return 0.02f + 0.25f * fast * fast;
}
}  // namespace

void defineAutoplaySetting() {
    static const bool defined = [] {
        engine::settings::define(
            {kAutoplayLagSetting, "0.15", "seconds by which the autoplay finger trails the egg"});
        return true;
    }();
    (void)defined;
}

float autoplayLagFromSettings() {
    defineAutoplaySetting();
    float lag = std::strtof(engine::settings::get(kAutoplayLagSetting).c_str(), nullptr);
    return std::isfinite(lag) && lag >= 0 ? lag : 0.15f;
}

uint32_t autoplaySeedFromSettings() {
    if (!engine::settings::isSet(engine::settings::kSeed)) return 1;
    return uint32_t(
        std::strtoul(engine::settings::get(engine::settings::kSeed).c_str(), nullptr, 10));
}

AutoplayFinger::AutoplayFinger(AutoplaySettings settings)
    : settings_(settings), generator_(settings.seed) {}

void AutoplayFinger::attachToDirector(AutoplaySettings settings) {
    auto finger = std::make_shared<AutoplayFinger>(settings);
    engine::Director* director = engine::Director::getInstance();
    director->addFrameHook(
        [finger, director] { finger->step(float(director->getAnimationInterval())); });
}

HelloWorld* AutoplayFinger::runningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
    }
    return nullptr;
}

void AutoplayFinger::step(float dt) {
    now_ += dt;
    if (tapToLift_) {
        push(kTappingFinger, engine::TouchPhase::Ended, *tapToLift_);
        tapToLift_.reset();
    }
    const HelloWorld* scene = runningScene();
    if (!scene || !scene->egg) return;
    if (scene != scene_) startScene(*scene);
    if (scene->gameOver) {
        afterLoss(*scene);
    } else if (!scene->running) {
        if (!holding_ && pausedFor(kReaction)) pressEgg(*scene);
    } else if (scene->hintPause) {
        tapHintBonus(*scene);
    } else {
        follow(*scene, dt);
    }
}

void AutoplayFinger::startScene(const HelloWorld& scene) {
    scene_ = &scene;
    history_.clear();
    holding_ = restartTapped_ = slipped_ = false;
    actAt_.reset();
    slipLeft_ = 0;
}

bool AutoplayFinger::pausedFor(float seconds) {
    if (!actAt_) actAt_ = now_ + seconds;
    if (now_ < *actAt_) return false;
    actAt_.reset();
    return true;
}

void AutoplayFinger::pressEgg(const HelloWorld& scene) {
    finger_ = scene.egg->getPosition();
    push(kHoldingFinger, engine::TouchPhase::Began, finger_);
    holding_ = true;
}

void AutoplayFinger::follow(const HelloWorld& scene, float dt) {
    history_.push_back({now_, scene.egg->getPosition()});
    while (history_.size() > 2 && history_.front().time < now_ - kHistorySeconds)
        history_.pop_front();
    startSlipIfDue(scene, dt);
    float shake = settings_.tremor;
    engine::Vec2 tremor{uniform(-shake, shake), uniform(-shake, shake)};
    slipped_ = slipLeft_ > 0;
    finger_ = laggedEggPosition() + tremor + (slipped_ ? slip_ : engine::Vec2{});
    slipLeft_ -= dt;
    push(kHoldingFinger, engine::TouchPhase::Moved, finger_);
}

void AutoplayFinger::startSlipIfDue(const HelloWorld& scene, float dt) {
    // A finger that has just pressed is steady; slips come once the chase is on.
    if (!settings_.slips || slipLeft_ > 0 || scene.elapsed < kSteadyStart) return;
    if (uniform(0, 1) >= settings_.slipRate * slipsPerSecond(recentEggSpeed()) * dt) return;
    float angle = uniform(0, 2 * kPi);
    float reach = uniform(0.4f, 1.0f) * scene.egg->getContentSize().width;
    slip_ = {std::cos(angle) * reach, std::sin(angle) * reach};
    slipLeft_ = uniform(0.15f, 0.4f);
}

void AutoplayFinger::tapHintBonus(const HelloWorld& scene) {
    if (tapToLift_ || !pausedFor(kReaction)) return;
    for (const Bonus& bonus : scene.bonuses) {
        if (!bonus.sprite->isVisible()) continue;
        tap(bonus.sprite->getPosition());
        return;
    }
}

void AutoplayFinger::tap(engine::Vec2 at) {
    push(kTappingFinger, engine::TouchPhase::Began, at);
    tapToLift_ = at;
}

void AutoplayFinger::afterLoss(const HelloWorld& scene) {
    if (holding_) {
        push(kHoldingFinger, engine::TouchPhase::Ended, finger_);
        holding_ = false;
    }
    if (!scene.exploded || restartTapped_ || !pausedFor(kRestartPause)) return;
    tap(scene.eggHome);
    restartTapped_ = true;
}

engine::Vec2 AutoplayFinger::laggedEggPosition() const {
    float at = now_ - settings_.lag;
    for (size_t i = history_.size(); i-- > 1;) {
        const Sample& earlier = history_[i - 1];
        const Sample& later = history_[i];
        if (earlier.time > at) continue;
        float t = later.time > earlier.time ? (at - earlier.time) / (later.time - earlier.time) : 0;
        t = std::fmin(std::fmax(t, 0.0f), 1.0f);
        return earlier.position + (later.position - earlier.position) * t;
    }
    return history_.front().position;
}

float AutoplayFinger::recentEggSpeed() const {
    if (history_.size() < 2) return 0;
    const Sample& first = history_.front();
    const Sample& last = history_.back();
    float seconds = last.time - first.time;
    return seconds > 0 ? last.position.distance(first.position) / seconds : 0;
}

float AutoplayFinger::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(generator_);
}

void AutoplayFinger::push(int id, engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance()->getInputQueue().pushTouch(id, phase, at);
}
