// Easing wrappers: the inner action sees its progress through one of the curves of easing.h.
#include "engine/core/action_ease.h"

#include "engine/core/easing.h"

namespace engine {

// Bends the progress of a retained inner action through a curve. The wrapper takes over the inner
// duration and runs on its own clock; each update passes the eased value straight to the inner
// update. Starting and stopping are forwarded, so the inner action can record its start values and
// let go of the target. The concrete classes differ only in their ease function and, for the
// elastic ones, a period.
bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner->retain();
    if (inner_) inner_->release();
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action must be started even though the wrapper never steps it, because its update
    // relies on the values read at the start.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // With a null target the inner action has already been stopped.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The eased value can leave [0, 1] on elastic curves, so the inner update has to cope with
    // that.
    inner_->update(ease(t));
}

bool EaseElastic::init(ActionInterval* inner, float period) {
    period_ = period;
    return ActionEase::init(inner);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticIn>(inner, period);
}
EaseElasticIn* EaseElasticIn::clone() const {
    // The inner action is cloned too: sharing it would let two wrappers overwrite its target and
    // start values.
    return create(inner_->clone(), period_);
}
float EaseElasticIn::ease(float t) const {
    return easing::elasticIn(t, period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticOut>(inner, period);
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}
float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, period_);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticInOut>(inner, period);
}
EaseElasticInOut* EaseElasticInOut::clone() const {
    return create(inner_->clone(), period_);
}
float EaseElasticInOut::ease(float t) const {
    return easing::elasticInOut(t, period_);
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    return createAutoreleased<EaseExponentialOut>(inner);
}
EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(inner_->clone());
}
float EaseExponentialOut::ease(float t) const {
    return easing::exponentialOut(t);
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return createAutoreleased<EaseSineOut>(inner);
}
EaseSineOut* EaseSineOut::clone() const {
    return create(inner_->clone());
}
float EaseSineOut::ease(float t) const {
    return easing::sineOut(t);
}

}  // namespace engine
