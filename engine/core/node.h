// Node: the element of the scene tree.
//
// A node has a transform (position, anchor point, content size, scale, rotation), visibility,
// opacity and colour that cascade to its children, a z-order (stable for equal z), a tag and
// a name. It owns its children through reference counting, runs actions and scheduled
// callbacks through the director's action manager and scheduler, and is drawn by `visit`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform -----------------------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // Scenes and layers place their origin at the position whatever the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(Size size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }  // meaningful when both axes agree
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Parent space ← node space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (armatures measure their bones instead).
    virtual Rect getBoundingBox() const;

    // --- appearance ------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's displayed opacity when the parent cascades (off by
    // default), so a transparent container can hold visible children.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- identity --------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- tree ------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Detaches from the parent; with cleanup, stops the node's actions and callbacks too.
    // Adding a node that has a parent, or removing one that has none (or from a node that
    // is not its parent), is refused with a misuse report (assertion.h); the tree stays as
    // it was.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order: ascending z, equal z in order of arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    // Siblings of equal z are drawn in this order (it grows with every add and reorder).
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // The scene this node is part of, or null.
    Scene* getScene() const;

    // --- life cycle ------------------------------------------------------------------------
    // Called when the node (or an ancestor) joins / leaves a running scene.
    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    bool isRunning() const { return running_; }
    // Stops every action and scheduled callback of this node and of its subtree.
    virtual void cleanup();

    // --- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    // --- scheduler -------------------------------------------------------------------------
    // Calls update(dt) once per frame from the next frame on.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // One-shot callback after `delay` seconds, found again by `key`; rescheduling a key
    // replaces the pending call.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Repeating callback every `interval` seconds (0 = every frame).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every callback and the frame update.
    void unscheduleAllCallbacks();
    // Pauses / resumes this node's actions, callbacks and update (not its children's).
    virtual void pause();
    virtual void resume();

    // --- drawing ---------------------------------------------------------------------------
    // Draws this node and its visible children in z-order: children below z 0 under the
    // node, the others over it. parentOpacity is the parent's displayed opacity, for nodes
    // that draw their children themselves; others draw with getDisplayedOpacity().
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint8_t parentOpacity);
    // Draws the node itself; `transform` maps node space to screen (design) space.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

protected:
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    void sortChildrenIfNeeded() const;

private:
    // False (and a misuse report) when the child cannot be added; the tree is unchanged.
    bool insertChild(Node* child, int localZOrder);
    // Exits a child from the running tree and, with cleanup, stops its work; it stays attached.
    void exitChild(Node* child, bool cleanup);
    void detachChild(Node* child, bool cleanup);
    // Marks the node as known to the scheduler, paused while it is outside the running scene.
    void useScheduler();

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_, displayedColor_;
    bool cascadeColor_ = false;

    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
    bool usedScheduler_ = false;  // spares nodes that never schedule a scheduler walk on exit
};

}  // namespace engine
