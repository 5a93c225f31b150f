// Scene, Layer and LayerColor: the roots and full-screen containers of the tree.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"

namespace engine {

// Makes the node fill the visible size with its origin at its position whatever the anchor
// point, as scenes, layers and menus are.
void makeFullScreen(Node& node);

// The root of a tree the director runs. Its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-screen node that can receive all-at-once touches through its virtual handlers.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Registers (or removes) an all-at-once touch listener bound to this layer with
    // scene-graph priority, which calls the four handlers below.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

private:
    EventListenerTouchAllAtOnce* touchListener_ = nullptr;
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    // The colour layer's initialisation; fills the visible size.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform) override;
};

}  // namespace engine
