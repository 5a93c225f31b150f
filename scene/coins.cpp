// The coin account: crediting and spending, the counter's text, and the floating "+N" label
// with a coin that rises where a reward was earned.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/action_ease.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "storage/user_data.h"

void HelloWorld::addMoney(int amount) {
    // Held in range, so that a tampered count cannot overflow.
    money = int(std::clamp<int64_t>(int64_t(money) + amount, INT_MIN, INT_MAX));
    UserData::getInstance()->set_int(money, "money");
    UserData::getInstance()->serialize();
    updateMoney();
}

void HelloWorld::updateMoney() {
    if (moneyLabel) moneyLabel->setString(std::to_string(int(money)));
}

void HelloWorld::playRewardAnimation(engine::Vec2 position, int amount, bool animated) {
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin.png");
    char text[16];
    std::snprintf(text, sizeof text, "+%d", amount);
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, 60, {}, engine::TextHAlignment::RIGHT);
    label->enableOutline({100, 103, 175, 255}, 3);
    label->enableShadow(engine::Color4B::BLACK, {2, -2}, 0);
    label->setAnchorPoint({1, 0.5f});

    engine::Node* container = engine::Node::create();
    gameLayer->addChild(container, 200);
    engine::Size coinSize = coin->getContentSize();
    engine::Size size{label->getContentSize().width + coinSize.width, coinSize.height};
    container->setContentSize(size);
    container->setAnchorPoint({0.5f, 0.5f});
    container->setPosition(position.x + size.width / 6, position.y);
    container->addChild(label);
    container->addChild(coin);
    label->setPosition(size.width / 2 - coinSize.width + 40, size.height / 2);
    coin->setPosition(size.width / 2, size.height / 2);
    container->setScale(0.75f);
    if (!animated) return;

    for (engine::Node* part :
         {static_cast<engine::Node*>(coin), static_cast<engine::Node*>(label)}) {
        part->setOpacity(0);
        part->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.2f), engine::ScaleBy::create(1, 1),
                                      engine::FadeOut::create(0.5f)}));
    }
    container->runAction(engine::Sequence::create(
        {engine::EaseExponentialOut::create(engine::MoveBy::create(1.5f, {0, 110})),
         engine::ScaleBy::create(1, 1), engine::RemoveSelf::create()}));
}
