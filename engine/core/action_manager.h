// Action manager: keeps the running actions of every node and steps them once per frame.
//
// Actions may be added, stopped or their node removed from inside an action's callback;
// a finished action is dropped after its final update.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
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
        std::vector<Action*> actions;  // retained; null marks a removed slot during a step
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> targets_;
    std::vector<const Node*> order_;  // targets in order of their first action, for a fixed step order
};

}  // namespace engine
