// Node: children, z-order, lookup, and the enter / exit / cleanup walk of the tree.
#include <algorithm>

#include "engine/core/assertion.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Orders children of equal z by arrival; every insertion and reorder takes the next number.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// A retained copy, for walks whose callbacks may add or remove children.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

}  // namespace

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (insertChild(child, localZOrder)) child->setTag(tag);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (insertChild(child, localZOrder)) child->setName(name);
}

bool Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        reportMisuse("addChild: the child is null");
        return false;
    }
    if (child->parent_) {
        reportMisuse("addChild: the child already has a parent");
        return false;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            reportMisuse("addChild: a node cannot become its own descendant");
            return false;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    if (!children_.empty() && localZOrder < children_.back()->localZOrder_) childrenDirty_ = true;
    children_.push_back(child);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    return true;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (!parent_) {
        reportMisuse("removeFromParent: the node has no parent");
        return;
    }
    parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child->parent_ != this) {
        reportMisuse("removeChild: the node is not a child of this node");
        return;
    }
    detachChild(child, cleanup);
}

void Node::exitChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
}

void Node::detachChild(Node* child, bool cleanup) {
    exitChild(child, cleanup);
    // The exit callbacks may already have detached it.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> removed;
    removed.swap(children_);
    childrenDirty_ = false;
    for (Node* child : removed) {
        exitChild(child, cleanup);
        child->parent_ = nullptr;
    }
    for (Node* child : removed)
        child->release();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        reportMisuse("reorderChild: the node is not a child of this node");
        return;
    }
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- life cycle ------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resume();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

}  // namespace engine
