// Instant actions: a function call, removing the target, showing and hiding it.
#pragma once

#include <functional>

#include "engine/core/action.h"

namespace engine {

// Declares the actions that finish in their first step. The base class handles starting, stepping
// and the done mark, while the subclasses supply update and clone. Their update ignores the
// progress value, as there is just one moment to apply.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

private:
    // Set by step and cleared by each start; stopping leaves it alone.
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    // May be empty; clones get their own copy, including anything captured by value.
    std::function<void()> function_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override;
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    void update(float t) override;
};

}  // namespace engine
