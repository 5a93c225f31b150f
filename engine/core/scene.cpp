// Scene, Layer and LayerColor.
#include "engine/core/scene.h"

#include "engine/core/director.h"
#include "engine/core/renderer.h"

namespace engine {

void makeFullScreen(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::getInstance()->getVisibleSize());
}

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    makeFullScreen(*this);
    return true;
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    makeFullScreen(*this);
    return true;
}

Layer::~Layer() {
    if (touchListener_)
        Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher.removeEventListener(touchListener_);
        touchListener_ = nullptr;
        return;
    }
    touchListener_ = EventListenerTouchAllAtOnce::create();
    using Touches = const std::vector<Touch*>&;
    touchListener_->onTouchesBegan = [this](Touches t, Event* e) { onTouchesBegan(t, e); };
    touchListener_->onTouchesMoved = [this](Touches t, Event* e) { onTouchesMoved(t, e); };
    touchListener_->onTouchesEnded = [this](Touches t, Event* e) { onTouchesEnded(t, e); };
    touchListener_->onTouchesCancelled = [this](Touches t, Event* e) { onTouchesCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Color3B& color = getDisplayedColor();
    renderer.drawSolidRect(transform, getContentSize(),
                           Color4B{color.r, color.g, color.b, getDisplayedOpacity()});
}

}  // namespace engine
