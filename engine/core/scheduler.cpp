// Scheduler: node updates and keyed timers, walked in scheduling order once per frame.
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/action_manager.h"
#include "engine/core/node.h"
#include "engine/core/time_tolerance.h"

namespace engine {

void Scheduler::update(float dt) {
    stepping_ = true;
    // Entries added during this step lie beyond these counts and wait for the next frame.
    size_t updateCount = updates_.size();
    size_t timerCount = timers_.size();

    actions_.update(dt);

    auto entry = updates_.begin();
    for (size_t i = 0; i < updateCount; ++i, ++entry) {
        if (!entry->removed && !isTargetPaused(entry->target)) entry->target->update(dt);
    }
    auto timer = timers_.begin();
    for (size_t i = 0; i < timerCount; ++i, ++timer) {
        if (!timer->removed && !isTargetPaused(timer->target)) stepTimer(*timer, dt);
    }
    stepping_ = false;
    compact();
}

void Scheduler::stepTimer(Timer& timer, float dt) {
    timer.untilNext -= dt;
    timer.sinceLast += dt;
    if (timer.untilNext > kTimeTolerance) return;
    float elapsed = static_cast<float>(timer.sinceLast);
    timer.sinceLast = 0;
    if (timer.repeatsLeft == 0) {
        timer.removed = true;  // before the call, so the callback may schedule the key again
    } else {
        if (timer.repeatsLeft != kRepeatForever) --timer.repeatsLeft;
        // Late runs carry over (no drift), but a long stall does not cause a burst.
        timer.untilNext = std::max(timer.untilNext + timer.interval, 0.0);
    }
    timer.callback(elapsed);
}

void Scheduler::scheduleUpdate(Node* target) {
    for (const UpdateEntry& entry : updates_) {
        if (!entry.removed && entry.target == target) return;
    }
    updates_.push_back(UpdateEntry{target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : updates_) {
        if (entry.target == target) entry.removed = true;
    }
    compact();
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    for (Timer& timer : timers_) {
        if (timer.target == target && timer.key == key) timer.removed = true;
    }
    double first = delay > 0 ? delay : std::max(interval, 0.0f);
    timers_.push_back(
        Timer{std::move(callback), target, key, std::max(interval, 0.0f), repeat, first});
    compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target && timer.key == key) timer.removed = true;
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.removed = true;
    }
    for (UpdateEntry& entry : updates_) {
        if (entry.target == target) entry.removed = true;
    }
    compact();
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}
void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}
bool Scheduler::isTargetPaused(const void* target) const {
    return !paused_.empty() && paused_.count(target) > 0;
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : timers_)
        timer.removed = true;
    for (UpdateEntry& entry : updates_)
        entry.removed = true;
    paused_.clear();
    compact();
}

void Scheduler::compact() {
    if (stepping_) return;
    // Spliced out first and destroyed after: a callback's captures may own nodes whose
    // destructors come back here.
    std::list<Timer> dropped;
    for (auto it = timers_.begin(); it != timers_.end();) {
        auto next = std::next(it);
        if (it->removed) dropped.splice(dropped.end(), timers_, it);
        it = next;
    }
    updates_.remove_if([](const UpdateEntry& entry) { return entry.removed; });
}

}  // namespace engine
