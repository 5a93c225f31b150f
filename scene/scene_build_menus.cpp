// The screen's menus: the coin counter, the shop's header, the top bar, the start screen,
// the game-over menus, the gift badge and the round-time label.
#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "items/items_manager.h"
#include "scene/hello_world.h"
#include "scene/scene_actions.h"
#include "scene/scene_style.h"

namespace {
constexpr int kMenuDepth = 10;
constexpr int kBeamsTag = 900, kBeamsPulseTag = 901;

engine::Menu* menuOf(std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    return menu;
}

float width(const engine::Node* node) {
    return node->getContentSize().width;
}
float height(const engine::Node* node) {
    return node->getContentSize().height;
}
}  // namespace

void HelloWorld::buildCoinCounter() {
    coinIcon = engine::Sprite::createWithSpriteFrameName("coin.png");
    moneyLabel = outlinedLabel(std::to_string(int(money)), 70);
    moneyLabel->setAnchorPoint({1, 0.5f});
    moneyLabel->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    coinButton = engine::MenuItem::create();
    coinButton->setContentSize({(width(moneyLabel) + width(coinIcon) / 2) * 2, height(coinIcon)});
    coinButton->setAnchorPoint({0.5f, 0.5f});
    coinButton->setPosition(W - width(coinIcon) / 2 - 40, H - height(coinIcon) / 2 - T - 40);
    coinButton->addChild(moneyLabel);
    coinButton->addChild(coinIcon);
    moneyLabel->setPosition(width(coinButton) / 2 - width(coinIcon) + 40, height(coinButton) / 2);
    coinIcon->setPosition(width(coinButton) / 2, height(coinButton) / 2);
    addChild(menuOf({coinButton}), 4);
}

void HelloWorld::buildShopHeader() {
    backButton = spriteButton("back.png", [this](engine::Ref* sender) { onBack(sender); });
    backButton->setPosition(width(backButton) / 2 + 40, coinButton->getPositionY());
    shopLayer->addChild(menuOf({backButton}), 6);
    shopTitle =
        engine::Label::createWithTTF("SHOP", kFont, 110, {}, engine::TextHAlignment::CENTER);
    shopTitle->enableShadow({0, 0, 0, 160}, {4, -4});
    shopTitle->setPosition(W / 2, backButton->getPositionY());
    shopLayer->addChild(shopTitle, 0);
}

void HelloWorld::buildTopBar() {
    musicButton = spriteButton(music ? "music_on.png" : "music_off.png",
                               [this](engine::Ref* sender) { onMusic(sender); });
    musicButton->setPosition(width(musicButton) / 2 + 40, H - height(musicButton) / 2 - T - 40);
    sfxButton = spriteButton(sfx ? "sfx_on.png" : "sfx_off.png",
                             [this](engine::Ref* sender) { onSfx(sender); });
    sfxButton->setPosition(width(musicButton) + 80 + width(sfxButton) / 2,
                           H - height(sfxButton) / 2 - T - 40);
    helpButton = spriteButton("help.png", [this](engine::Ref* sender) { onHelp(sender); });
    helpButton->setPosition(W - width(helpButton) / 2 - 40,
                            H - height(coinButton) - height(helpButton) / 2 - T - 80);
    helpButton->setVisible(!help);
    devButton = spriteButton("crown.png", [this](engine::Ref* sender) { onDev(sender); });
    devButton->setPosition(W / 2, coinButton->getPositionY());
    devButton->setVisible(false);
    devButton->setEnabled(false);
    topMenu = menuOf({musicButton, sfxButton, helpButton, devButton});
    gameLayer->addChild(topMenu, kMenuDepth);
}

void HelloWorld::buildStartScreen() {
    cupButton = spriteButton("cup.png");
    giftButton = spriteButton(
        "gift.png", [this](engine::Ref* sender) { onGift(sender); }, "gift_d.png");
    shopButton = spriteButton("shop.png", [this](engine::Ref* sender) { onShop(sender); });
    placeInBottomRow(cupButton, giftButton, shopButton);
    giftButton->setEnabled(false);
    giftButton->setVisible(best >= 5);
    if (money >= 200 && !ItemsManager::getInstance()->isAllEggsPurchased()) pulseShopButton();
    bottomMenu = menuOf({cupButton, giftButton, shopButton});
    gameLayer->addChild(bottomMenu, kMenuDepth);
}

void HelloWorld::placeInBottomRow(engine::Node* left, engine::Node* middle, engine::Node* right) {
    auto rowY = [this](const engine::Node* button) { return B + 240 + height(button) / 2; };
    left->setPosition(width(left) / 2 + 40, rowY(left));
    middle->setPosition(W / 2, rowY(middle));
    right->setPosition(W - width(right) / 2 - 40, rowY(right));
}

void HelloWorld::pulseShopButton() {
    shopButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {elasticScale(0.2f, 1.2f),
         engine::EaseElasticInOut::create(engine::ScaleTo::create(0.2f, 1.0f), 0.5f),
         elasticScale(1.0f, 1.0f)})));
}

void HelloWorld::buildGameOverMenus() {
    gameOverCupButton = spriteButton("cup.png");
    likeButton = spriteButton("like.png");
    shareButton = spriteButton("share_android.png");
    placeInBottomRow(gameOverCupButton, likeButton, shareButton);
    resultMenu = menuOf({gameOverCupButton, likeButton, shareButton});
    resultMenu->setPosition(0, -600);
    gameLayer->addChild(resultMenu, kMenuDepth);

    videoButton = spriteButton("video.png", [this](engine::Ref* sender) { onVideo(sender); });
    videoButton->setPosition(W / 2, B + 240 + 1.5f * height(gameOverCupButton));
    videoButton->setVisible(false);
    videoLabel = engine::Label::createWithTTF("+60", kFont, 52);
    videoLabel->setAnchorPoint({0, 0.5f});
    videoLabel->setPosition(width(videoButton) / 2 - 5, height(videoButton) / 2 + 5);
    videoButton->addChild(videoLabel);
    videoCoin = engine::Sprite::createWithSpriteFrameName("coin.png");
    videoCoin->setScale(0.5f);
    videoCoin->setPosition(width(videoButton) * 0.85f, height(videoButton) / 2 + 5);
    videoButton->addChild(videoCoin);
    videoMenu = menuOf({videoButton});
    videoMenu->setPosition(0, -600);
    gameLayer->addChild(videoMenu, kMenuDepth);
}

void HelloWorld::buildGiftBadge() {
    giftClock = engine::Sprite::createWithSpriteFrameName("time.png");
    giftClock->setPosition(width(giftClock) / 2, height(giftButton) + height(giftClock) * 0.7f);
    giftButton->addChild(giftClock);
    giftLabel = engine::Label::createWithTTF("...", kFont, 45);
    giftLabel->setTextColor({100, 103, 175, 255});  // the clock face is white
    giftLabel->setPosition(width(giftClock) / 2, height(giftClock) / 2 + 5);
    giftClock->addChild(giftLabel);
    giftBeams = engine::Sprite::createWithSpriteFrameName("beams.png");
    giftBeams->setPosition(width(giftButton) / 2, height(giftButton) / 2);
    giftBeams->setVisible(false);
    giftButton->addChild(giftBeams, -1, kBeamsTag);
    giftBeams->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.5f, 100), engine::DelayTime::create(0.5f),
         engine::FadeTo::create(0.7f, 255)}));
    pulse->setTag(kBeamsPulseTag);
    giftBeams->runAction(pulse);
}

void HelloWorld::buildTimeLabel() {
    timeLabel = engine::Label::createWithTTF("00:00:00:00", "fonts/ScienceFair.ttf", 120, {},
                                             engine::TextHAlignment::LEFT);
    timeLabel->setTextColor({100, 103, 175, 255});
    timeLabel->setAnchorPoint({0, 1});
    timeLabel->setPosition(W / 2 - width(timeLabel) / 2, H + 2 * height(timeLabel));
    gameLayer->addChild(timeLabel, 100);
}
