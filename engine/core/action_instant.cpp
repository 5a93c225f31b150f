// Instant actions: they apply once in the first step and hand the whole frame time on.
#include "engine/core/action_instant.h"

#include "engine/core/node.h"

namespace engine {

// Runs actions that take no time. Starting clears the done mark, so the same object can run again
// in a repeat; the single step sets it, reports all of dt as left over and calls update, where
// each subclass does its work.
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    // The state is complete before update, because a callback may stop this action.
    done_ = true;
    overshoot_ = dt;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (function_) function_();
}

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}
RemoveSelf* RemoveSelf::clone() const {
    return create();
}
void RemoveSelf::update(float) {
    // A node without a parent has nothing to be removed from.
    if (target_ && target_->getParent()) target_->removeFromParentAndCleanup(true);
}

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
