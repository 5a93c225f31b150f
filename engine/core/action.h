// Actions: time-based changes of a node, run by the action manager.
//
// `step(dt)` advances an action by one frame; `update(t)` applies its progress t in [0, 1].
// Interval actions keep the exact elapsed time and hand any time left over at their end to
// the next action of a sequence or repeat, so long chains neither drift nor lose frames, and
// the final update always applies t = 1 exactly.
#pragma once

#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not retained: the manager drops actions of dying nodes

private:
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;

    // Time that passed beyond the end in the step that finished the action; a sequence
    // hands it on to the next action.
    float getOvershoot() const { return overshoot_; }

protected:
    float duration_ = 0;
    float overshoot_ = 0;
};

}  // namespace engine
