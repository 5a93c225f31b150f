// Scheduler: per-node frame updates and keyed timers, stepped once per frame.
//
// Order within a frame: the action manager first, then node updates in the order they were
// scheduled, then timers in the order they were scheduled. Anything scheduled during a step
// first runs in the next frame; anything unscheduled during a step does not run again.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <unordered_set>

namespace engine {

class Node;
class ActionManager;

class Scheduler {
public:
    explicit Scheduler(ActionManager& actions) : actions_(actions) {}

    void update(float dt);

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // repeat = 0 runs once; kRepeatForever runs until unscheduled. interval = 0 is every frame.
    // The first run comes after `delay` if it is positive, else after `interval`; scheduling
    // a key the target already uses replaces that timer. The callback gets the seconds since
    // scheduling or its last run.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> callback, const void* target, float interval,
                  unsigned repeat, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Every timer and the update of the target; its pause state stays.
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Drops everything (used when the director is reset between tests).
    void unscheduleAll();

private:
    struct UpdateEntry {
        Node* target;
        bool removed = false;
    };
    struct Timer {
        std::function<void(float)> callback;
        const void* target;
        std::string key;
        double interval;
        unsigned repeatsLeft;  // runs left after the next one
        double untilNext;      // seconds until the next run
        double sinceLast = 0;  // seconds since scheduling or the last run: the callback's dt
        bool removed = false;
    };

    void stepTimer(Timer& timer, float dt);
    // Drops removed entries; during a step they are only marked, so the walk stays valid.
    void compact();

    ActionManager& actions_;
    std::list<UpdateEntry> updates_;
    std::list<Timer> timers_;
    std::unordered_set<const void*> paused_;
    bool stepping_ = false;
};

}  // namespace engine
