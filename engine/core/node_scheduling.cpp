// Node: running actions and scheduled callbacks through the director, and pausing them.
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/node.h"

namespace engine {

namespace {
ActionManager& actions() {
    return Director::getInstance()->getActionManager();
}
Scheduler& scheduler() {
    return Director::getInstance()->getScheduler();
}
}  // namespace

Action* Node::runAction(Action* action) {
    // Work of a node outside the running scene waits until it enters.
    bool paused = !running_ || (usedScheduler_ && scheduler().isTargetPaused(this));
    actions().addAction(action, this, paused);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}
size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return actions().getNumberOfRunningActionsByTag(this, tag);
}

void Node::useScheduler() {
    if (!usedScheduler_) {
        usedScheduler_ = true;
        if (!running_) scheduler().pauseTarget(this);
    }
}

void Node::scheduleUpdate() {
    useScheduler();
    scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (usedScheduler_) scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    useScheduler();
    scheduler().schedule(std::move(callback), this, 0, 0, delay, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    useScheduler();
    scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::unschedule(const std::string& key) {
    if (usedScheduler_) scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return usedScheduler_ && scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (usedScheduler_) scheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    useScheduler();
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    if (usedScheduler_) scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

}  // namespace engine
