// Composite actions: sequence, spawn, repeat and repeat for ever.
//
// Each hands the time left over when one action ends to the next one in the same frame, and
// returns at once when a callback inside it stopped it (its target is then null).
#include <algorithm>

#include "engine/core/action_interval.h"

namespace engine {

namespace {

// Combines finite actions in order, side by side or in rounds, all acting on one target. A
// composite retains its children in init, releases them in its destructor, and starts, steps and
// stops them itself. A child's step can run a callback that stops the whole composite, so every
// loop checks target_ right after that step, before touching another child. Progress given through
// update is turned into elapsed time by stepForwardTo, which lets an easing wrapper drive a
// sequence, spawn or repeat.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

// Clearing the list keeps a later call, from init or the destructor, from releasing the same
// actions twice.
void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions)
        action->release();
    actions.clear();
}

// Needs no null check, since retainAll has already dropped null entries. The copies are not
// retained here; the init of the new composite does that.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : actions)
        copies.push_back(action->clone());
    return copies;
}

}  // namespace

// --- sequence --------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(actions_);
    actions_ = retainAll(actions);
    // The length is the sum of the children: 0.5, 0 and 1.5 seconds make 2.
    float total = 0;
    for (const FiniteTimeAction* action : actions_)
        total += action->getDuration();
    return initWithDuration(total);
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

Sequence* Sequence::clone() const {
    return create(cloneAll(actions_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped as they ended and later
    // ones have not started.
    if (target_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

bool Sequence::isDone() const {
    // The children decide the end, not the elapsed time. firstTick_ makes even an empty sequence
    // wait for one step.
    return !firstTick_ && current_ >= actions_.size();
}

void Sequence::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // carry is the time still to be spent in this frame. With children of 0.5 and 1.0 seconds and
    // frames of 0.3, the second frame ends the first child with 0.1 left, and the second child
    // starts and advances by 0.1 at once.
    float carry = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        action->step(carry);
        if (!target_ || !action->isDone()) return;
        carry = action->getOvershoot();
        action->stop();
        // The next child starts only now, so it reads the node as the previous child left it.
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
    // Reached once every child has ended; an empty sequence passes on the whole dt.
    overshoot_ = carry;
}

void Sequence::update(float t) {
    stepForwardTo(t);
}

// --- spawn -----------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(actions_);
    actions_ = retainAll(actions);
    // A spawn lasts as long as its slowest child: 0.5 and 2 seconds make 2.
    float longest = 0;
    for (const FiniteTimeAction* action : actions_)
        longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

Spawn* Spawn::clone() const {
    return createAutoreleased<Spawn>(cloneAll(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop() {
    if (target_) {
        for (FiniteTimeAction* action : actions_) {
            // A child that ended earlier has a null target and must not be stopped again.
            if (action->getTarget()) action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    // The spawn keeps its own clock, so its overshoot counts from the end of the longest child,
    // not from whichever child ends last in the list.
    advance(dt);
    for (FiniteTimeAction* action : actions_) {
        if (!action->getTarget()) continue;  // finished earlier
        action->step(dt);
        if (!target_) return;
        // Stopping clears the child's target, which is the mark the check at the top of the loop
        // looks for.
        if (action->isDone()) action->stop();
    }
}

void Spawn::update(float t) {
    stepForwardTo(t);
}

// --- repeat ----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    // Retaining first keeps the action alive when it is the one already held.
    action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    // With zero times the inner action is never started, and stop skips it by the same count.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (target_ && done_ < times_) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    return !firstTick_ && done_ >= times_;
}

void Repeat::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // With an inner action of 0.4 seconds and dt = 1.0, the first round leaves 0.6, the second
    // leaves 0.2, and the third is 0.2 seconds in when the frame ends.
    float carry = dt;
    while (done_ < times_) {
        inner_->step(carry);
        if (!target_ || !inner_->isDone()) return;
        carry = inner_->getOvershoot();
        inner_->stop();
        // Restarting reads the node's state afresh, so each round of a MoveBy begins where the
        // last one ended.
        if (++done_ < times_) inner_->startWithTarget(target_);
    }
    overshoot_ = carry;
}

void Repeat::update(float t) {
    stepForwardTo(t);
}

// --- repeat for ever -------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    return initWithDuration(0);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // A long frame runs several rounds: with an inner action of 0.25 seconds and dt = 0.6, two
    // rounds finish and the third gets 0.1.
    float carry = dt;
    for (;;) {
        inner_->step(carry);
        if (!target_ || !inner_->isDone()) return;
        carry = inner_->getOvershoot();
        inner_->stop();
        // The restart comes before the duration check, so a round of zero length is ready for the
        // next frame.
        inner_->startWithTarget(target_);
        // A round that takes no time runs once per frame, not endlessly.
        if (inner_->getDuration() <= 0) return;
    }
}

}  // namespace engine
