// TouchClaim: one finger at a time for a node that is pressed or dragged (menus, sliders,
// table views). A touch that begins where the owner accepts it is claimed: listeners after
// the owner's no longer get it, and its moves and end go to the owner alone. Touches the
// owner does not accept go on to everyone else, so the scene's own all-at-once handlers
// keep working beside menus.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Node;

class TouchClaim {
public:
    struct Handlers {
        std::function<bool(Touch*)> began;  // true: claim this touch
        std::function<void(Touch*)> moved, ended, cancelled;
    };

    // Registers an all-at-once listener on `owner` with scene-graph priority.
    void attach(Node* owner, Handlers handlers);
    // Forgets the claimed touch without calling a handler (the owner left the scene).
    void drop() { trackedId_ = kNone; }
    bool isTracking() const { return trackedId_ != kNone; }
    EventListenerTouchAllAtOnce* listener() const { return listener_; }

private:
    static constexpr int kNone = -1;
    void began(const std::vector<Touch*>& touches);
    void followed(const std::vector<Touch*>& touches, const std::function<void(Touch*)>& handler,
                  bool last);

    EventListenerTouchAllAtOnce* listener_ = nullptr;  // retained by the dispatcher
    Handlers handlers_;
    int trackedId_ = kNone;
};

// True when the node and all its ancestors are visible.
bool isShownOnScreen(const Node* node);
// True when a point in world space lies on the node's content rectangle (edges included).
bool isOnNode(const Node* node, Vec2 worldPoint);

}  // namespace engine
