// Overlay: full-screen, on top, swallowing touches and keys.
#include "kit/desktop/overlay.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/media/label.h"

namespace kit::desktop {

namespace {
// Above anything the game adds to its scene.
constexpr int kOverlayZOrder = 1 << 20;
}  // namespace

bool Overlay::initWithColor(const engine::Color4B& color) {
    if (!LayerColor::initWithColor(color)) return false;
    setTouchEnabled(true);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::KeyCode, engine::Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [this](engine::KeyCode, engine::Event* event) {
        event->stopPropagation();
        onTap();
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keys, this);
    return true;
}

bool Overlay::addToRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("services kit: no running scene to show its screen on");
        return false;
    }
    scene->addChild(this, kOverlayZOrder);
    return true;
}

void Overlay::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event* event) {
    event->stopPropagation();
}

void Overlay::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event* event) {
    event->stopPropagation();
}

void Overlay::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event* event) {
    event->stopPropagation();
    onTap();
}

void Overlay::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event* event) {
    event->stopPropagation();
}

engine::Label* Overlay::addText(const std::string& text, float fontSize, float y) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", fontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(getContentSize().width / 2, y);
    addChild(label);
    return label;
}

}  // namespace kit::desktop
