// Bonus slots: up to three, added as the round goes on. Each cycles through a wait, a chosen
// kind, its appearance at a free place, its life and, when not taken, blinking and expiry.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "scene/hello_world.h"
#include "scene/scene_actions.h"
#include "scene/tutorial.h"

namespace {
constexpr int kIdlePulseTag = 140;
constexpr size_t kMaxSlots = 3;
// Place draws per frame; a bonus that finds no place waits for a later frame.
constexpr int kPlaceDrawsPerFrame = 64;

// Scale to 0.8, 1.2 and 1, the first through `first`, the others elastic-out.
engine::Sequence* pulse(engine::FiniteTimeAction* first, float seconds, float period) {
    return engine::Sequence::create(
        {first, elasticScale(seconds, 1.2f, period), elasticScale(seconds, 1, period)});
}
}  // namespace

void HelloWorld::addBonusSlots() {
    size_t n = bonuses.size();
    bool due = n == 0 || (n == 1 && elapsed > 7) || (n == 2 && elapsed > 14);
    if (!due || n >= kMaxSlots) return;
    Bonus bonus;
    bonus.slot = int(n);
    bonus.sprite = coinSprites[n];
    bonuses.push_back(bonus);
}

void HelloWorld::stepBonusSlots(float dt) {
    for (Bonus& bonus : bonuses)
        stepBonusSlot(bonus, dt);
}

void HelloWorld::stepBonusSlot(Bonus& b, float dt) {
    bool shown = b.sprite->isVisible();
    if (shown && b.pull > 0) {
        pullTowardsEgg(b, dt);
    } else if (shown && magnetLeft > 0 && (b.kind == 1 || b.kind == 2)) {
        b.pull = 10;  // the coin starts to fly next frame
    }
    if (b.timer > 0) {
        b.timer -= dt;
        return;
    }
    if (shown) {
        startBlinking(b);
        return;
    }
    b.timer = getNextBonusAppearTime();
    if (b.kind == 0) {
        chooseNextKind(b);
        return;
    }
    if (!help && rand01() < 0.2f) {
        restOneMoreWait(b);
        return;
    }
    showBonus(b);
}

void HelloWorld::pullTowardsEgg(Bonus& b, float dt) {
    if (b.pull < 6000) b.pull = std::clamp(b.pull * 1.4f, 1.0f, 6000.0f);
    engine::Vec2 d = (b.sprite->getPosition() - egg->getPosition()).normalized();
    b.sprite->setPosition(b.sprite->getPosition() - d * dt * b.pull);
}

void HelloWorld::startBlinking(Bonus& b) {
    if (!b.sprite->getActionByTag(kIdlePulseTag)) return;  // already blinking
    b.sprite->stopAllActions();
    b.sprite->runAction(engine::RepeatForever::create(pulse(
        engine::EaseElasticIn::create(engine::ScaleTo::create(0.1f, 0.8f), 0.5f), 0.1f, 0.5f)));
    engine::Sprite* sprite = b.sprite;
    scheduleOnce([this, sprite](float) { speedUpCoinPulse(sprite); }, 1.5f,
                 blinkKey("speedUpCoinPulse", b));
    scheduleOnce([this, sprite](float) { hideCoinSelector(sprite); }, 3,
                 blinkKey("hideCoinSelector", b));
}

std::string HelloWorld::blinkKey(const char* call, const Bonus& b) {
    return call + std::to_string(b.slot);
}

void HelloWorld::speedUpCoinPulse(engine::Node* node) {
    node->stopAllActions();
    node->runAction(engine::RepeatForever::create(pulse(
        engine::EaseElasticIn::create(engine::ScaleTo::create(0.05f, 0.8f), 0.2f), 0.05f, 0.2f)));
}

void HelloWorld::hideCoinSelector(engine::Node* node) {
    node->stopAllActions();
    for (Bonus& bonus : bonuses) {
        if (bonus.sprite != node) continue;
        hideBonus(bonus);
        playSound("audio/comedy_bubble_pop_003.mp3");
        return;
    }
}

void HelloWorld::chooseNextKind(Bonus& b) {
    int i = b.slot;
    float r = rand01();
    if (!help && bonuses.size() >= 2 && r < specialChance) {
        if (rand01() > 0.9f && freezeCooldown < 0) {
            setBonusKind(b, -1, freezeSprites[i], freezeBursts[i]);
            freezeCooldown = b.timer + bonusLifetime;
            return;
        }
        if (magnetCooldown < 0) {
            setBonusKind(b, -2, magnetSprites[i], magnetBursts[i]);
            magnetCooldown = b.timer + bonusLifetime;
            return;
        }
    }
    setBonusKind(b, rand01() < 0.05f ? 2 : 1, coinSprites[i], coinBursts[i]);
}

void HelloWorld::setBonusKind(Bonus& b, int kind, engine::Sprite* sprite,
                              engine::ParticleSystem* burst) {
    b.kind = kind;
    b.sprite = sprite;
    b.burst = burst;
}

void HelloWorld::restOneMoreWait(Bonus& b) {
    b.timer = getNextBonusAppearTime();
    if (b.kind == -2) magnetCooldown = b.timer + bonusLifetime;
    if (b.kind == -1) freezeCooldown = b.timer + bonusLifetime;
}

float HelloWorld::getNextBonusAppearTime() const {
    float r = help ? 2.0f : maxBonusAppearTime - 5;
    return random(5, 5 + r);
}

void HelloWorld::showBonus(Bonus& b) {
    std::optional<engine::Vec2> place = findBonusPlace();
    if (!place) {
        b.timer = 0;  // nothing fits this frame: the slot tries again next frame
        return;
    }
    engine::Sprite* sprite = b.sprite;
    sprite->setPosition(*place);
    sprite->setVisible(true);
    b.timer = bonusLifetime;
    sprite->setScale(0);
    sprite->runAction(elasticScale(0.4f, 1));
    // The idle pulse: a two-second rest, then a quick squeeze.
    engine::Action* idle = engine::RepeatForever::create(
        engine::Sequence::create({waitFor(2), pulse(elasticScale(0.1f, 0.8f), 0.1f, 0.5f)}));
    idle->setTag(kIdlePulseTag);
    sprite->runAction(idle);
    playSound("audio/comedy_pop_mouth_finger_001.mp3");
    if (help) pointTutorialAtBonus(*place);
}

std::optional<engine::Vec2> HelloWorld::findBonusPlace() {
    float eggHeight = egg->getContentSize().height;
    engine::Vec2 eggAt = egg->getPosition();
    float yLow = B + 469.99997f - eggHeight / 2;
    float yHigh = timeLabel->getPositionY() - eggHeight / 2;
    for (int draw = 0; draw < kPlaceDrawsPerFrame; ++draw) {
        float x = random(100, W - 100);
        engine::Vec2 place{x, random(yLow, yHigh)};
        bool nearEgg = place.distance(eggAt) < 1.6f * eggHeight;
        bool rightOfEgg = help && x > eggAt.x;  // tutorial bonuses stay left of the egg
        if (!nearEgg && !rightOfEgg) return place;
    }
    return std::nullopt;
}

void HelloWorld::pointTutorialAtBonus(engine::Vec2 place) {
    (place.x < egg->getPositionX() ? bonusHand : eggHand)->setFlip(true);
    putTutorHandToEgg();
    bonusHand->showHand(0.1f, place + engine::Vec2{0, 200}, place);
    hintPause = true;
    pauseEggAnimation();
}
