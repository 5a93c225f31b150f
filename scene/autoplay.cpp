// The autoplay finger's behaviour, one frame at a time.
#include "scene/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/settings.h"
#include "engine/media/sprite.h"
#include "scene/hello_world.h"

namespace {
constexpr float kPause = 0.4f;            // seconds before a press or a tap
constexpr float kRestartPause = 1.0f;     // seconds between the explosion and the tap
constexpr float kMotionWindow = 0.1f;     // seconds of the egg's path the eye judges its motion by
constexpr float kEase = 0.1f;             // seconds the hand takes to close most of a gap
constexpr float kAttentionSpread = 0.3f;  // the reaction wanders this share about its mean
constexpr float kAttentionDrift = 0.5f;   // seconds of reaction gained or lost per second
constexpr float kSpeedWindow = 1.0f;      // seconds over which the egg's pace makes a hand nervous
constexpr float kSteadyStart = 1.0f;      // seconds of a round without slips
constexpr float kPi = 3.14159265f;

// Slips per second of an average hand: rare while the egg dawdles, likelier once it races.
float slipsPerSecond(float speed) {
    float fast = speed / 1000;
    return 0.005f + 0.025f * fast * fast;
}

std::string defaultReaction() {
    char text[16];
    std::snprintf(text, sizeof text, "%g", PlayerHand{}.reaction);
    return text;
}
}  // namespace

void defineAutoplaySetting() {
    static const bool defined = [] {
        engine::settings::define({kAutoplayReactionSetting, defaultReaction(),
                                  "seconds the autoplay finger takes to answer the egg's moves"});
        return true;
    }();
    (void)defined;
}

float autoplayReactionFromSettings() {
    defineAutoplaySetting();
    float reaction = std::strtof(engine::settings::get(kAutoplayReactionSetting).c_str(), nullptr);
    return std::isfinite(reaction) && reaction >= 0 ? reaction : PlayerHand{}.reaction;
}

uint32_t autoplaySeedFromSettings() {
    if (!engine::settings::isSet(engine::settings::kSeed)) return 1;
    return uint32_t(
        std::strtoul(engine::settings::get(engine::settings::kSeed).c_str(), nullptr, 10));
}

AutoplayFinger::AutoplayFinger(PlayerHand hand, uint32_t seed) : hand_(hand), generator_(seed) {}

void AutoplayFinger::attachToDirector(PlayerHand hand, uint32_t seed) {
    auto finger = std::make_shared<AutoplayFinger>(hand, seed);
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
        if (!holding_ && pausedFor(kPause)) pressEgg(*scene);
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
    placeHandOnEgg(scene);  // also for a finger that joins a round under way
}

void AutoplayFinger::placeHandOnEgg(const HelloWorld& scene) {
    finger_ = handAt_ = scene.egg->getPosition();
    reaction_ = reactionAim_ = hand_.reaction;
    nextAttention_ = now_;
}

bool AutoplayFinger::pausedFor(float seconds) {
    if (!actAt_) actAt_ = now_ + seconds;
    if (now_ < *actAt_) return false;
    actAt_.reset();
    return true;
}

void AutoplayFinger::pressEgg(const HelloWorld& scene) {
    placeHandOnEgg(scene);
    push(kHoldingFinger, engine::TouchPhase::Began, finger_);
    holding_ = true;
}

void AutoplayFinger::wanderAttention(float dt) {
    if (now_ >= nextAttention_) {
        reactionAim_ = hand_.reaction * uniform(1 - kAttentionSpread, 1 + kAttentionSpread);
        nextAttention_ = now_ + uniform(0.4f, 1.2f);
    }
    float most = kAttentionDrift * dt;
    reaction_ += std::clamp(reactionAim_ - reaction_, -most, most);
}

void AutoplayFinger::follow(const HelloWorld& scene, float dt) {
    history_.push_back({now_, scene.egg->getPosition()});
    wanderAttention(dt);
    const float remembered = std::max(reaction_ + kMotionWindow, kSpeedWindow) + dt;
    while (history_.size() > 2 && history_[1].time < now_ - remembered)
        history_.pop_front();
    moveHandTowards(expectedEggPosition(), dt);
    startSlipIfDue(scene, dt);
    float shake = hand_.tremor;
    engine::Vec2 tremor{uniform(-shake, shake), uniform(-shake, shake)};
    slipped_ = slipLeft_ > 0;
    finger_ = handAt_ + tremor + (slipped_ ? slip_ : engine::Vec2{});
    slipLeft_ -= dt;
    push(kHoldingFinger, engine::TouchPhase::Moved, finger_);
}

engine::Vec2 AutoplayFinger::expectedEggPosition() const {
    const float seen = now_ - reaction_;
    engine::Vec2 there = eggPositionAt(seen);
    engine::Vec2 velocity = (there - eggPositionAt(seen - kMotionWindow)) / kMotionWindow;
    return there + velocity * reaction_;
}

// The hand closes most of the gap to its aim within kEase seconds, never faster than its
// top speed.
void AutoplayFinger::moveHandTowards(engine::Vec2 aim, float dt) {
    engine::Vec2 step = (aim - handAt_) * (1 - std::exp(-dt / kEase));
    float most = hand_.topSpeed * dt;
    float length = step.length();
    if (length > most) step = step * (most / length);
    handAt_ += step;
}

void AutoplayFinger::startSlipIfDue(const HelloWorld& scene, float dt) {
    // A finger that has just pressed is steady; slips come once the chase is on.
    if (slipLeft_ > 0 || scene.elapsed < kSteadyStart) return;
    if (uniform(0, 1) >= hand_.slipRate * slipsPerSecond(recentEggSpeed()) * dt) return;
    float angle = uniform(0, 2 * kPi);
    float reach = uniform(0.4f, 1.0f) * scene.egg->getContentSize().width;
    slip_ = {std::cos(angle) * reach, std::sin(angle) * reach};
    slipLeft_ = uniform(0.15f, 0.4f);
}

void AutoplayFinger::tapHintBonus(const HelloWorld& scene) {
    if (tapToLift_ || !pausedFor(kPause)) return;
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

// The egg's path between the samples, and its ends beyond them.
engine::Vec2 AutoplayFinger::eggPositionAt(float time) const {
    auto later = std::upper_bound(history_.begin(), history_.end(), time,
                                  [](float t, const Sample& sample) { return t < sample.time; });
    if (later == history_.begin()) return later->position;
    if (later == history_.end()) return history_.back().position;
    const Sample& earlier = *(later - 1);
    float t = (time - earlier.time) / (later->time - earlier.time);
    return earlier.position + (later->position - earlier.position) * t;
}

float AutoplayFinger::recentEggSpeed() const {
    float seconds = std::min(kSpeedWindow, now_ - history_.front().time);
    if (seconds <= 0) return 0;
    return eggPositionAt(now_).distance(eggPositionAt(now_ - seconds)) / seconds;
}

float AutoplayFinger::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(generator_);
}

void AutoplayFinger::push(int id, engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance()->getInputQueue().pushTouch(id, phase, at);
}
