// Interval actions with a node property: move, scale, fade, rotate, and the delay.
#include "engine/core/action_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time_tolerance.h"

namespace engine {

namespace {
// t == 1 lands exactly on the end value; elastic curves may pass below 0 or above 1.
float lerp(float from, float to, float t) {
    // At the end, from + (to - from) could miss the target value through float rounding.
    return t == 1.0f ? to : from + (to - from) * t;
}
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0, so the action ends in its first step.
    duration_ = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    overshoot_ = 0;
    // Holds back isDone until a step has run, so an action of zero length still applies its end
    // value once.
    firstTick_ = true;
}

bool ActionInterval::isDone() const {
    // The tolerance lets a sum of frame times that falls a hair short of the duration count as the
    // end, instead of costing another frame.
    return !firstTick_ && elapsed_ >= duration_ - kTimeTolerance;
}

bool ActionInterval::advance(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    bool done = isDone();
    // With a duration of 1.0 and 1.25 elapsed, 0.25 is handed on. An end reached within the
    // tolerance gives a tiny negative value, which keeps the total time of a chain exact.
    overshoot_ = done ? static_cast<float>(elapsed_ - duration_) : 0.0f;
    return done;
}

float ActionInterval::progress() const {
    // Checked first so that a finished action of zero length never divides by zero.
    if (isDone()) return 1.0f;
    return std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
}

void ActionInterval::step(float dt) {
    // The clock must move before progress is read, or the node would lag one frame behind.
    advance(dt);
    update(progress());
}

void ActionInterval::stepForwardTo(float t) {
    // Turns progress into a time step: with a duration of 2 and 0.2 already elapsed, t = 0.25
    // means a goal of 0.5 and a step of 0.3. A lower t than before is ignored, since children
    // cannot run backwards.
    double goal = static_cast<double>(t) * duration_;
    // The first call steps even at t = 0, so that children of zero length run. At t = 1 an
    // unfinished action is stepped even with no time left to add.
    if (firstTick_ || goal > elapsed_ || (t >= 1.0f && !isDone())) {
        step(static_cast<float>(std::max(goal - elapsed_, 0.0)));
    }
}

// --- move ------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    drift_ = {};
}

void MoveBy::moveTo(Vec2 position) {
    // Whatever moved the node since the last update is kept as drift, so several moves can run on
    // one node. If this action left it at x = 10 and something else put it at 15, drift becomes 5,
    // and a wanted position of 12 is set as 17.
    drift_ += target_->getPosition() - previous_;
    previous_ = position + drift_;
    target_->setPosition(previous_);
}

void MoveBy::update(float t) {
    moveTo(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only once the base class has read the start position, so this must
    // follow its call.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // Uses end_ itself at t = 1 to avoid rounding; drift is still added, so an outside move shifts
    // the end point as well.
    moveTo(t == 1.0f ? end_ : start_ + delta_ * t);
}

// --- scale -----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    byX_ = scaleX;
    byY_ = scaleY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The factors apply to the scale at the start: a node at 2 with a factor of 1.5 ends at 3. In
    // a repeat the scale therefore multiplies each round.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- fade ------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounding avoids a bias towards lower values: halfway from 0 to 255 is 127.5, which becomes
    // 128.
    float value = std::round(lerp(from_, to_, t));
    // An elastic curve can push the value out of range, and converting such a float to uint8_t
    // would be undefined.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

// --- rotate and delay ------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start angle, so unlike a move it overwrites rotation changes made by
    // others meanwhile. Angles are not wrapped here: 90 plus a full turn ends at 450.
    target_->setRotation(start_ + delta_ * t);
}

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    // Elapsed time is not copied, so a clone taken midway waits the full duration.
    return create(duration_);
}

}  // namespace engine
