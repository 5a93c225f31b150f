// Action manager: keeps the running actions of every node and steps them once per frame.
//
// Actions may be added, stopped or their node removed from inside an action's callback;
// a finished action is dropped after its final update.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        const Node* target;
        std::vector<Action*> actions;  // retained; null marks a slot emptied during a step
        bool paused = false;
    };

    // Empties a slot. The action is stopped and released now, or at the end of the step
    // that is running; `released` collects what to release once the bookkeeping is done.
    void takeOut(Entry& entry, size_t slot, std::vector<Action*>& released);
    void release(std::vector<Action*>& released);
    // Drops empty slots and entries; only between steps.
    void compact();
    Entry* find(const Node* target) const;

    std::unordered_map<const Node*, Entry> targets_;
    std::vector<Entry*> order_;     // in order of each target's first action: a fixed step order
    std::vector<Action*> pending_;  // taken out during a step, released after it
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace engine
