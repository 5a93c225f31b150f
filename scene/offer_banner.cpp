// The game-over banner that offers another game of the catalogue: whether to show it, the
// band that opens across the middle with the game's picture and title, and its press.
#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"
#include "engine/core/log.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "services/activity_bridge.h"
#include "services/new_games_manager.h"
#include "services/promo_pictures.h"
#include "storage/stringss.h"

namespace {
constexpr float kBandHeight = 310;
constexpr float kBestToOffer = 5;  // seconds
}  // namespace

void HelloWorld::showNewGame() {
    NewGamesManager* catalogue = NewGamesManager::getInstance();
    bool wasFirst = catalogue->first;
    catalogue->first = false;  // the first game over after start never offers a game
    if (!catalogue->isReady() || wasFirst || best < kBestToOffer) return;
    if (rand01() < 0.5f) return;  // half of the eligible game overs
    shownGame = catalogue->getNextGame();
    if (shownGame.title.empty()) return;
    // The show is used up either way; the picture is outside input to the decoder.
    if (!isShowablePictureFile(shownGame.imagePath) || !buildOfferBanner()) {
        engine::log("Banner: the picture %s cannot be shown", shownGame.imagePath.c_str());
        return;
    }
    logEventFabric("Banner", "Appeared", shownGame.title);
    eggHome.y += 200;  // the restart icon comes above the banner, and later
    restartIconDelay = 1.5f;
}

bool HelloWorld::buildOfferBanner() {
    engine::Sprite* picture = engine::Sprite::create(shownGame.imagePath);
    if (!picture) return false;
    float bandY = H * 0.5f - 40 + 155;
    engine::Label* text = engine::Label::createWithSystemFont(
        Stringss::getInstance()->getString("play_new_game") + std::string("\n") + shownGame.title,
        kFont, 60, {W - 420, B + 400}, engine::TextHAlignment::CENTER,
        engine::TextVAlignment::CENTER);
    text->enableShadow({0, 0, 0, 160}, {3, -3});
    text->enableOutline({100, 103, 175, 255}, 7);
    engine::Size pictureSize = picture->getContentSize();
    picture->setPosition(pictureSize.width / 2 + 40, H / 2 - 40);
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(picture->getPositionX() + pictureSize.width / 2 + 40,
                      picture->getPositionY());

    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName("bb.png");
    engine::Size bandSize = band->getContentSize();
    band->setAnchorPoint({0.5f, 1});
    band->setPosition(W / 2, bandY);
    band->setScale(W / bandSize.width, 0);
    for (bool top : {true, false}) {
        engine::Sprite* edge = engine::Sprite::createWithSpriteFrameName("cc.png");
        edge->setScale(W / edge->getContentSize().width, bandSize.height / kBandHeight);
        edge->setAnchorPoint({0.5f, top ? 1.0f : 0.0f});
        edge->setPosition(0, top ? 0 : bandSize.height);
        band->addChild(edge);
    }

    engine::MenuItem* pressArea =
        engine::MenuItem::create([this](engine::Ref* sender) { onNewGame(sender); });
    pressArea->setContentSize({W, kBandHeight});
    pressArea->setAnchorPoint({0.5f, 1});
    pressArea->setPosition(-10000, -10000);  // off screen until the band has begun to open

    gameLayer->addChild(band, 0);
    gameLayer->addChild(picture, 10);
    gameLayer->addChild(text, 10);
    gameLayer->addChild(engine::Menu::createWithItem(pressArea), 11);

    band->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f),
                                  engine::EaseExponentialOut::create(engine::ScaleTo::create(
                                      1.0f, W / bandSize.width, kBandHeight / bandSize.height))}));
    pressArea->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::MoveTo::create(0.1f, {W / 2, bandY})}));
    for (engine::Node* node :
         {static_cast<engine::Node*>(picture), static_cast<engine::Node*>(text)}) {
        node->setOpacity(0);
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.7f), engine::FadeIn::create(0.5f)}));
    }
    return true;
}

void HelloWorld::onNewGame(engine::Ref*) {
    if (isOpenableLink(shownGame.link))
        openURL(shownGame.link);
    else
        engine::log("Banner: the link \"%s\" is not opened: only http, https and market",
                    shownGame.link.c_str());
    logEventFabric("Banner", "Pressed", shownGame.title);
    playSound(kClickSound);
}
