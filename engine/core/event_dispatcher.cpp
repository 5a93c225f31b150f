// Event dispatcher: delivers touches and keys to listeners in scene-graph priority.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/assertion.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/node.h"

namespace engine {

namespace {

// Where a node is drawn, as the steps from the scene down to it: each step is a child's
// (2 z + 1, arrival), and the node's own place among its children, (0, 0), comes last, so it
// sorts after its children below z 0 and before the others. Comparing two such paths orders
// their nodes as drawn, without numbering the whole tree.
using DrawingStep = std::pair<int64_t, uint64_t>;

// The path of a node, or an empty one when the node is not part of `scene`.
std::vector<DrawingStep> drawingPath(const Node* node, const Scene* scene) {
    std::vector<DrawingStep> path{{0, 0}};
    for (; node->getParent(); node = node->getParent())
        path.emplace_back(2 * int64_t(node->getLocalZOrder()) + 1, node->getOrderOfArrival());
    if (node != scene) return {};
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventDispatcher::~EventDispatcher() {
    for (EventListener* listener : listeners_)
        listener->release();
    for (EventListener* listener : removed_)
        listener->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        reportMisuse("addEventListener: the listener or its node is null");
        return;
    }
    if (listener->registered_) {
        reportMisuse("addEventListener: the listener is already registered");
        return;
    }
    listener->retain();
    listener->target_ = node;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->target_ = nullptr;
    std::erase(listeners_, listener);
    if (dispatching_ > 0) {
        removed_.push_back(listener);
    } else {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->registered_) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::vector<EventListener*> bound;
    for (EventListener* listener : listeners_) {
        if (listener->target_ == node) bound.push_back(listener);
    }
    for (EventListener* listener : bound)
        unregister(listener);
}

std::vector<EventListener*> EventDispatcher::listenersInPriorityOrder() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || listeners_.empty()) return {};
    const Scheduler& scheduler = Director::getInstance()->getScheduler();
    std::vector<std::pair<std::vector<DrawingStep>, EventListener*>> ranked;
    for (EventListener* listener : listeners_) {
        if (!listener->target_->isRunning() || scheduler.isTargetPaused(listener->target_))
            continue;
        std::vector<DrawingStep> path = drawingPath(listener->target_, scene);
        if (!path.empty()) ranked.emplace_back(std::move(path), listener);
    }
    // The node drawn last is on top and hears first; a node's own listeners keep their order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<EventListener*> listeners;
    for (const auto& entry : ranked)
        listeners.push_back(entry.second);
    return listeners;
}

template <class L, class F>
void EventDispatcher::dispatchToListeners(F&& call) {
    if (!enabled_) return;
    std::vector<EventListener*> listeners = listenersInPriorityOrder();
    ++dispatching_;
    Event event;
    for (EventListener* listener : listeners) {
        // A handler may have removed this listener, or taken its node out of the scene.
        if (!listener->registered_ || !listener->enabled_) continue;
        if (!listener->target_->isRunning()) continue;
        if (auto* typed = dynamic_cast<L*>(listener)) call(*typed, event);
        if (event.isStopped()) break;
    }
    if (--dispatching_ == 0) {
        std::vector<EventListener*> released;
        released.swap(removed_);
        for (EventListener* listener : released)
            listener->release();
    }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    dispatchToListeners<EventListenerTouchAllAtOnce>(
        [&](EventListenerTouchAllAtOnce& listener, Event& event) {
            const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
            switch (phase) {
                case TouchPhase::Began:
                    handler = &listener.onTouchesBegan;
                    break;
                case TouchPhase::Moved:
                    handler = &listener.onTouchesMoved;
                    break;
                case TouchPhase::Ended:
                    handler = &listener.onTouchesEnded;
                    break;
                case TouchPhase::Cancelled:
                    handler = &listener.onTouchesCancelled;
                    break;
            }
            // A touch claimed by a listener goes to that listener alone; the list is made
            // per listener because a handler before this one may have claimed some.
            std::vector<Touch*> offered;
            for (Touch* touch : touches)
                if (!touch->getClaimer() || touch->getClaimer() == &listener)
                    offered.push_back(touch);
            // A copy: the handler may replace itself while it runs.
            EventListenerTouchAllAtOnce::Handler run = *handler;
            if (run && !offered.empty()) run(offered, &event);
        });
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    dispatchToListeners<EventListenerKeyboard>([&](EventListenerKeyboard& listener, Event& event) {
        if (auto run = listener.onKeyPressed) run(key, &event);
    });
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    dispatchToListeners<EventListenerKeyboard>([&](EventListenerKeyboard& listener, Event& event) {
        if (auto run = listener.onKeyReleased) run(key, &event);
    });
}

}  // namespace engine
