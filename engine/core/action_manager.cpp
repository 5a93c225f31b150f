// Action manager: steps every running action once per frame, in a fixed order, and keeps
// its lists valid while actions add, stop or destroy things from inside a step.
#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/assertion.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& [target, entry] : targets_) {
        for (Action* action : entry.actions) {
            if (action) action->release();
        }
    }
    for (Action* action : pending_)
        action->release();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : const_cast<Entry*>(&it->second);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        reportMisuse("runAction: the action or its node is null");
        return;
    }
    if (action->getTarget()) {
        reportMisuse("runAction: the action is already running");
        return;
    }
    auto [it, inserted] = targets_.try_emplace(target, Entry{target, {}, paused});
    if (inserted) order_.push_back(&it->second);
    it->second.paused = paused;
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::takeOut(Entry& entry, size_t slot, std::vector<Action*>& released) {
    Action* action = std::exchange(entry.actions[slot], nullptr);
    dirty_ = true;
    if (stepping_) {
        // Stopped now so that a composite in the middle of its step sees it and returns.
        action->stop();
        pending_.push_back(action);
    } else {
        released.push_back(action);
    }
}

void ActionManager::release(std::vector<Action*>& released) {
    compact();
    // Stopping and releasing may run destructors that come back here; the lists are settled.
    for (Action* action : released) {
        action->stop();
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    Entry* entry = action ? find(action->getTarget()) : nullptr;
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end()) return;
    std::vector<Action*> released;
    takeOut(*entry, static_cast<size_t>(it - entry->actions.begin()), released);
    release(released);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            std::vector<Action*> released;
            takeOut(*entry, i, released);
            release(released);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<Action*> released;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            takeOut(*entry, i, released);
        }
    }
    release(released);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<Action*> released;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) takeOut(*entry, i, released);
    }
    release(released);
}

void ActionManager::removeAllActions() {
    std::vector<Action*> released;
    for (Entry* entry : order_) {
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i]) takeOut(*entry, i, released);
        }
    }
    release(released);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Entry* entry = find(target)) {
        for (Action* action : entry->actions) {
            if (action && action->getTag() == tag) return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [tag](const Action* a) { return a && a->getTag() == tag; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Entry* entry : order_)
        count += getNumberOfRunningActionsInTarget(entry->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    stepping_ = true;
    // Targets and actions added during the step lie beyond these counts: they start next frame.
    size_t targetCount = order_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Entry& entry = *order_[i];  // entries never move: the map is only erased between steps
        size_t actionCount = entry.actions.size();
        for (size_t j = 0; j < actionCount && !entry.paused; ++j) {
            Action* action = entry.actions[j];
            if (!action) continue;
            action->step(dt);
            // A finished action is dropped after its final update, unless the step removed it.
            if (entry.actions[j] == action && action->isDone()) {
                std::vector<Action*> unused;
                takeOut(entry, j, unused);
            }
        }
    }
    stepping_ = false;
    std::vector<Action*> released;
    released.swap(pending_);
    compact();
    for (Action* action : released)
        action->release();
}

void ActionManager::compact() {
    if (stepping_ || !dirty_) return;
    dirty_ = false;
    std::vector<const Node*> emptied;
    for (Entry* entry : order_) {
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty()) emptied.push_back(entry->target);
    }
    std::erase_if(order_, [](const Entry* entry) { return entry->actions.empty(); });
    for (const Node* target : emptied)
        targets_.erase(target);
}

}  // namespace engine
