// Input queue: turns queued touch and key events into dispatches, one list per phase.
#include "engine/core/input_queue.h"

#include <algorithm>

namespace engine {

namespace {

struct TouchBatch {
    TouchPhase phase;
    std::vector<RefPtr<Touch>> held;  // keeps ended touches alive through the dispatch
    std::vector<Touch*> touches;

    bool has(int id) const {
        return std::any_of(touches.begin(), touches.end(),
                           [id](const Touch* t) { return t->getId() == id; });
    }
    void add(const RefPtr<Touch>& touch) {
        held.push_back(touch);
        touches.push_back(touch.get());
    }
};

}  // namespace

void InputQueue::dispatch(EventDispatcher& dispatcher) {
    // Events queued by the handlers themselves wait for the next frame.
    std::deque<Item> items;
    items.swap(events_);
    while (!items.empty()) {
        if (!items.front().isTouch) {
            KeyInput key = items.front().key;
            items.pop_front();
            if (key.pressed) {
                dispatcher.dispatchKeyPressed(key.key);
            } else {
                dispatcher.dispatchKeyReleased(key.key);
            }
            continue;
        }
        // Consecutive touches of one phase go out together, each finger once per list.
        TouchBatch batch{items.front().touch.phase, {}, {}};
        while (!items.empty() && items.front().isTouch &&
               items.front().touch.phase == batch.phase && !batch.has(items.front().touch.id)) {
            TouchInput input = items.front().touch;
            items.pop_front();
            auto known = active_.find(input.id);
            if (input.phase == TouchPhase::Began) {
                if (known != active_.end()) continue;  // that finger is already down
                RefPtr<Touch> touch(new Touch(input.id, input.location));
                touch->release();  // the RefPtr holds the only reference
                active_.emplace(input.id, touch);
                batch.add(touch);
                continue;
            }
            if (known == active_.end()) continue;  // never began: dropped
            known->second->moveTo(input.location);
            batch.add(known->second);
            if (input.phase != TouchPhase::Moved) active_.erase(known);
        }
        dispatcher.dispatchTouches(batch.phase, batch.touches);
    }
}

}  // namespace engine
