// Node: construction, transform, node-space conversion, appearance and drawing.
// The tree lives in node_tree.cpp, actions and scheduling in node_scheduling.cpp.
#include "engine/core/node.h"

#include <cmath>
#include <numbers>

#include "engine/core/director.h"

namespace engine {

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    Director* director = Director::getInstance();
    director->getActionManager().removeAllActionsFromTarget(this);
    if (usedScheduler_) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getScheduler().resumeTarget(this);  // forgets the pause
    }
    director->getEventDispatcher().removeEventListenersForTarget(this);
}

// --- transform -------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    setScale(scale, scale);
}
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
    // position ∘ rotation ∘ scale ∘ (−anchor): the anchor point lands on the position.
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;  // clockwise on screen with y pointing up
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect({}, contentSize_));
}

// --- appearance ------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (Node* child : children_)
        child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                           : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    auto mix = [](uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255); };
    displayedColor_ = {mix(color_.r, parentColor.r), mix(color_.g, parentColor.g),
                       mix(color_.b, parentColor.b)};
    if (!cascadeColor_) return;
    for (Node* child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) {
        child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
    }
}

// --- drawing ---------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t) {
    if (!visible_) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    // Children below z 0 are drawn under the node, the others over it.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->visit(renderer, transform, displayedOpacity_);
    }
    draw(renderer, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform, displayedOpacity_);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
