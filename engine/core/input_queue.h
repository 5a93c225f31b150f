// Input as queued data: back-ends and tests push touch and key events, the director
// consumes them at the start of each frame, in order.
#pragma once

#include <cstddef>
#include <deque>
#include <map>

#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

struct TouchInput {
    int id;
    TouchPhase phase;
    Vec2 location;  // design points
};

struct KeyInput {
    KeyCode key;
    bool pressed;  // false: released
};

class InputQueue {
public:
    void pushTouch(int id, TouchPhase phase, Vec2 location) {
        events_.push_back(Item{true, {id, phase, location}, {}});
    }
    void pushKey(KeyCode key, bool pressed) { events_.push_back(Item{false, {}, {key, pressed}}); }
    bool empty() const { return events_.empty(); }

    // Delivers queued events: consecutive touches of the same phase go out as one list.
    // Moves and ends of unknown ids are dropped; a began of an id already down is dropped.
    void dispatch(EventDispatcher& dispatcher);
    // Forgets every finger that is down (going to the background, scene reset).
    void clearTouches() { active_.clear(); }
    size_t activeTouchCount() const { return active_.size(); }

private:
    struct Item {
        bool isTouch;
        TouchInput touch;
        KeyInput key;
    };
    std::deque<Item> events_;
    std::map<int, RefPtr<Touch>> active_;
};

}  // namespace engine
