// After the loss: the egg falls faster each frame, explodes once below the screen, the
// game-over menus come in, crowns show the best time, and a tap starts a new scene.
#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/core/user_default.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/particle_system.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/scene_actions.h"
#include "services/activity_bridge.h"
#include "services/time_string.h"
#include "storage/user_data.h"

namespace {
engine::FiniteTimeAction* elasticEntry(float delay) {
    auto* move = engine::EaseElasticOut::create(engine::MoveBy::create(0.5f, {0, 600}), 0.7f);
    if (delay <= 0) return move;
    return engine::Sequence::create({waitFor(delay), move});
}

void fadeInFromClear(engine::Node* node) {
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
}
}  // namespace

void HelloWorld::fallAndExplode() {
    if (egg->getBoundingBox().getMaxY() > -100) {
        egg->setPositionY(egg->getPositionY() - fallSpeed);
        fallSpeed *= 1.5f;  // per frame, not per second
    }
    if (!exploded && egg->getBoundingBox().getMinY() < 0) explosion();
}

void HelloWorld::explosion() {
    explode();
    exploded = true;
    videoMenu->runAction(elasticEntry(0));
    resultMenu->runAction(elasticEntry(0.15f));
    videoCoin->runAction(engine::RepeatForever::create(engine::Sequence::create({
        elasticScale(3, 0.5f),
        engine::EaseElasticIn::create(engine::ScaleTo::create(0.1f, 0.4f), 0.5f),
        elasticScale(0.1f, 0.6f),
        elasticScale(0.1f, 0.5f),
    })));
    // The coin counter stays out of sight until the next scene: back in its place it would
    // cover the end of the round time and its crowns.
    coinButton->setEnabled(true);
    for (Bonus& bonus : bonuses)
        hideBonus(bonus);
    showRestartIcon();
}

void HelloWorld::showRestartIcon() {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("restart.png");
    icon->setPosition(eggHome);
    icon->setOpacity(0);
    gameLayer->addChild(icon);
    icon->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(restartIconDelay, 1), engine::FadeTo::create(0.6f, 255)}));
}

void HelloWorld::explode() {
    for (engine::ParticleSystem* particles : explosionParticles) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(egg->getPositionX(), 0);
        particles->resetSystem();
    }
    if (kit::ads().isReadyToShow(kit::kRewardedVideo)) {
        videoButton->setVisible(true);
        videoButton->setEnabled(true);
        logEventFabric("Button", "Video", "Appeared");
    }
    float gap = best - elapsed;
    bool newBest = gap <= 0.01f;
    bool ratingShown = false;
    if (newBest) {
        showBigCrowns();
        ratingShown = askForRatingOnce();
    } else {
        showBestTimeWithCrowns();
    }
    if (!ratingShown) showNewGame();  // one prompt at a time
    scheduleOnce([this, newBest](float) { playClosingJingle(newBest); }, 0.5f, "gg_sound");
}

void HelloWorld::showBestTimeWithCrowns() {
    engine::Label* label =
        engine::Label::createWithTTF("00:00:00:00", "fonts/ScienceFair.ttf", 80, {},
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    gameLayer->addChild(label, 2);
    label->setString(getTimeString(best, TIME_HOURS_TO_HUNDREDTHS));
    label->setTextColor({100, 103, 175, 255});
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    engine::Size time = timeLabel->getContentSize();
    label->setPosition(timeLabel->getPositionX() + time.width / 2,
                       timeLabel->getPositionY() - time.height - 40);
    fadeInFromClear(label);
    engine::Size size = label->getContentSize();
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* crown = engine::Sprite::createWithSpriteFrameName("crown.png");
        float half = crown->getContentSize().width / 2;
        label->addChild(crown);
        crown->setScale(0.75f);
        crown->setPosition(side == 0 ? -half : size.width + half, size.height / 2);
        fadeInFromClear(crown);
    }
}

void HelloWorld::showBigCrowns() {
    engine::Size size = timeLabel->getContentSize();
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* crown = engine::Sprite::createWithSpriteFrameName("crown_big.png");
        float half = crown->getContentSize().width / 2;
        timeLabel->addChild(crown);
        crown->setPosition(side == 0 ? -15 - half : size.width + half + 15, size.height / 2);
        crown->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 1)})));
        fadeInFromClear(crown);
    }
}

bool HelloWorld::askForRatingOnce() {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    if (elapsed <= 3 || UserData::getInstance()->get_float("total", 0) <= 18 ||
        defaults->getBoolForKey("review", false))
        return false;
    bool shown = requestReview();
    defaults->setBoolForKey("review", true);
    defaults->flush();
    return shown;
}

void HelloWorld::playClosingJingle(bool newBest) {
    bool fanfare = newBest && bestAtStart >= 5;
    playMusic(
        fanfare ? "audio/cartoon_success_fanfair.mp3" : "audio/cartoon_fail_strings_trumpet.mp3",
        false);
}

void HelloWorld::restart() {
    setTouchEnabled(true);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.5f, createScene(), engine::Color3B::WHITE));
}
