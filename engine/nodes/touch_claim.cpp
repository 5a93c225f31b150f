// TouchClaim: single-finger tracking on top of all-at-once touches.
#include "engine/nodes/touch_claim.h"

#include "engine/core/director.h"
#include "engine/core/node.h"

namespace engine {

void TouchClaim::attach(Node* owner, Handlers handlers) {
    handlers_ = std::move(handlers);
    listener_ = EventListenerTouchAllAtOnce::create();
    listener_->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        began(touches);
    };
    listener_->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) {
        followed(touches, handlers_.moved, false);
    };
    listener_->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) {
        followed(touches, handlers_.ended, true);
    };
    listener_->onTouchesCancelled = [this](const std::vector<Touch*>& touches, Event*) {
        followed(touches, handlers_.cancelled, true);
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                         owner);
}

void TouchClaim::began(const std::vector<Touch*>& touches) {
    if (isTracking()) return;
    for (Touch* touch : touches) {
        if (touch->getClaimer() || !handlers_.began || !handlers_.began(touch)) continue;
        touch->claim(listener_);
        trackedId_ = touch->getId();
        return;
    }
}

void TouchClaim::followed(const std::vector<Touch*>& touches,
                          const std::function<void(Touch*)>& handler, bool last) {
    for (Touch* touch : touches) {
        if (touch->getId() != trackedId_ || touch->getClaimer() != listener_) continue;
        if (last) trackedId_ = kNone;  // before the handler, which may press again
        if (handler) handler(touch);
        return;
    }
}

bool isShownOnScreen(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool isOnNode(const Node* node, Vec2 worldPoint) {
    Rect content(Vec2(), node->getContentSize());
    return content.containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace engine
