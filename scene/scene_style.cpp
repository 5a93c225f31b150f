// The scene's shared label style and sprite buttons.
#include "scene/scene_style.h"

#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"

engine::Label* outlinedLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(engine::Color4B::WHITE);
    label->enableShadow({0, 0, 0, 160}, {3, -3});
    label->enableOutline({100, 103, 175, 255}, 4);
    return label;
}

engine::MenuItemSprite* spriteButton(const std::string& frame,
                                     std::function<void(engine::Ref*)> onPress,
                                     const std::string& disabledFrame) {
    auto sprite = [](const std::string& name) -> engine::Node* {
        return name.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
    };
    return engine::MenuItemSprite::create(sprite(frame), sprite(frame), sprite(disabledFrame),
                                          std::move(onPress));
}
