// Screen mock-up pieces.
#include "tools/contact_sheet/screen_kit.h"

#include "engine/nodes/armature.h"
#include "engine/nodes/armature_animation.h"
#include "engine/nodes/armature_data_manager.h"

namespace contact_sheet {

// Builds the reusable parts of a mock-up screen, in a space of 1125 x 2437.5 points. A caller
// starts with screen() for the container and background, then hangs sprites, text, the coin
// counter and the egg on it, or on each other, in the parent's own coordinates. Sprite frames must
// be in the cache beforehand.
engine::Vec2 eggHome() {
    return {kW / 2, kH / 2 + (200 + 40) / 2.0f};
}

engine::Node* screen() {
    engine::Node* s = engine::Node::create();
    s->setContentSize({kW, kH});
    engine::Sprite* background = engine::Sprite::create("background.png");
    background->setPosition({kW / 2, kH / 2});
    // Scales up only when the screen is taller than 2048: here by 2437.5 / 2048, about 1.19.
    // writeScreensSheet() repeats this factor, so change both together.
    if (kH > 2048) background->setScale(kH / 2048);
    s->addChild(background, -1);
    return s;
}

engine::Sprite* frame(engine::Node* parent, const std::string& name, engine::Vec2 at, int z) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

engine::Label* outlined(engine::Node* parent, const std::string& text, float size, engine::Vec2 at,
                        int outline) {
    engine::Label* l = engine::Label::createWithTTF(text, "fonts/PatuaOne.ttf", size);
    l->enableShadow(engine::Color4B(0, 0, 0, 160), engine::Size(3, -3));
    l->enableOutline(engine::Color4B(100, 103, 175, 255), outline);
    l->setPosition(at);
    parent->addChild(l, 5);
    return l;
}

float coinCounter(engine::Node* parent, int coins) {
    engine::Node* button = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("coin.png");
    engine::Size c = icon->getContentSize();
    engine::Label* money = outlined(button, std::to_string(coins), 70, {}, 4);
    money->setAnchorPoint({1, 0.5f});
    // Half the box is the number plus half the coin, so the coin sits at the centre and a longer
    // number grows to the left without moving it.
    engine::Size size((money->getContentSize().width + c.width / 2) * 2, c.height);
    button->setContentSize(size);
    button->setAnchorPoint({0.5f, 0.5f});
    money->setPosition({size.width / 2 - c.width + 40, size.height / 2});
    icon->setPosition({size.width / 2, size.height / 2});
    button->addChild(icon);
    float y = kH - c.height / 2 - 40;
    button->setPosition({kW - c.width / 2 - 40, y});
    parent->addChild(button, 4);
    return y;
}

void egg(engine::Node* parent, const std::string& name, engine::Vec2 at, float frame) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animations/" + name +
                                                                    ".ExportJson");
    engine::Armature* a = engine::Armature::create(name);
    a->getAnimation()->playWithIndex(0);
    // One update per started frame at 24 a second: 10 gives ten steps, 2.5 gives three and 0 none.
    for (float f = 0; f < frame; ++f)
        a->update(1 / 24.0f);
    a->setScale(0.5f);
    a->setPosition(at);
    parent->addChild(a, 4);
}

}  // namespace contact_sheet
