// Event dispatcher: delivers touches and keys to listeners in scene-graph priority.
#include <algorithm>
#include <unordered_map>

#include "engine/core/assertion.h"
#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/node.h"

namespace engine {

namespace {

// Numbers every node of the tree in drawing order (children below z 0 before their parent).
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order);
    }
    order.emplace(node, order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i], order);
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
    std::unordered_map<const Node*, size_t> order;
    numberInDrawingOrder(scene, order);
    const Scheduler& scheduler = Director::getInstance()->getScheduler();
    std::vector<std::pair<size_t, EventListener*>> ranked;
    for (EventListener* listener : listeners_) {
        auto it = order.find(listener->target_);
        if (it == order.end() || !listener->target_->isRunning()) continue;
        if (scheduler.isTargetPaused(listener->target_)) continue;
        ranked.emplace_back(it->second, listener);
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
