// Input: touches, keys, listeners and the event dispatcher.
//
// Touches arrive all at once: every listener gets the list of touches that changed in a
// phase. Listeners bound to nodes are called in scene-graph priority: the node drawn on top
// first. A listener may claim a touch (a pressed button, a dragged list): from then on only
// that listener gets the touch, in this phase and its later ones. Listeners may be added or
// removed, and scenes replaced, from inside a handler.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Node;
class EventListener;

class Touch : public Ref {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    // Locations are in design points, origin at the bottom left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

    // Takes the touch for one listener; the dispatcher withholds it from all others.
    void claim(const EventListener* listener) { claimer_ = listener; }
    const EventListener* getClaimer() const { return claimer_; }

private:
    int id_;
    Vec2 location_, previous_, start_;
    const EventListener* claimer_ = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class KeyCode {
    Unknown,
    Back,  // Escape on the desktop, the back key on the phone
    Menu,
    Space,
    Enter,
};

class Event {
public:
    virtual ~Event() = default;
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getTarget() const { return target_; }

private:
    friend class EventDispatcher;
    Node* target_ = nullptr;  // not retained: the dispatcher drops listeners of nodes that die
    bool enabled_ = true;
    bool registered_ = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed, onKeyReleased;
};

class EventDispatcher {
public:
    // The listener is retained and follows its node: it only fires while the node is in
    // the running scene and not paused, and it is removed when the node is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);

    // Called by the director with the touches of one phase (already updated to their new
    // location) and by the input queue for keys.
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    // While disabled (during a scene transition) nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    ~EventDispatcher();

private:
    template <class L, class F>
    void dispatchToListeners(F&& call);
    // Listeners whose node is in the running scene and not paused, the top-most node first.
    std::vector<EventListener*> listenersInPriorityOrder() const;
    void unregister(EventListener* listener);

    std::vector<EventListener*> listeners_;  // retained
    std::vector<EventListener*> removed_;    // taken out during a dispatch, released after it
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
