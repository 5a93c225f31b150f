// The tutorial hand's strokes. Four actions repeat for ever side by side (the node's
// movement, the hand's fade and press, the spot's fade and scale); all share one period, so
// they stay in step: 7 s for the press-and-hold hand, 3.5 s for the tapping hand.
#include "scene/tutorial.h"

#include <vector>

#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"
#include "engine/media/sprite.h"
#include "scene/scene_actions.h"

namespace {
constexpr const char* kAnimateKey = "animateHand";

engine::FiniteTimeAction* sineScale(float seconds, float scale) {
    return engine::EaseSineOut::create(engine::ScaleTo::create(seconds, scale));
}

void repeatForever(engine::Node* node, std::vector<engine::FiniteTimeAction*> steps) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}
}  // namespace

Tutorial* Tutorial::create(TutorStates state) {
    auto* tutorial = new Tutorial();
    if (!tutorial->initWithState(state)) {
        delete tutorial;
        return nullptr;
    }
    tutorial->autorelease();
    return tutorial;
}

Tutorial::~Tutorial() = default;

bool Tutorial::initWithState(TutorStates kind) {
    if (!init()) return false;
    state = kind;
    hand = engine::Sprite::createWithSpriteFrameName("hand1.png");
    addChild(hand, 5);
    spot = engine::Sprite::createWithSpriteFrameName("hand_spot.png");
    spot->setPosition(state == TUTOR_PRESS_HOLD ? engine::Vec2{40, -80} : engine::Vec2{});
    addChild(spot, 2);
    return true;
}

void Tutorial::stopAndClear() {
    hand->stopAllActions();
    spot->stopAllActions();
    unschedule(kAnimateKey);
    stopAllActions();
    hand->setOpacity(0);
    spot->setOpacity(0);
    hand->setScale(1);
    spot->setScale(1);
}

void Tutorial::showHand(float delay, engine::Vec2 start, engine::Vec2 end) {
    stopAndClear();
    from = start;
    to = end;
    scheduleOnce([this](float dt) { animateHand(dt); }, delay, kAnimateKey);
}

void Tutorial::hideHand() {
    stopAndClear();
}

void Tutorial::animateHand(float) {
    if (state == TUTOR_PRESS_HOLD) {
        animatePressAndHold();
    } else {
        animateTap();
    }
}

void Tutorial::animatePressAndHold() {
    setHandAnchorForPress();
    repeatForever(this,
                  {engine::MoveTo::create(0.1f, from),
                   engine::EaseSineOut::create(engine::MoveTo::create(1.5f, to)), waitFor(5.4f)});
    repeatForever(hand, {waitFor(0.1f), engine::FadeTo::create(0.3f, 255), waitFor(1.4f),
                         sineScale(0.1f, 0.8f), waitFor(4.9f), engine::FadeTo::create(0.19f, 0),
                         engine::ScaleTo::create(0.01f, 1)});
    repeatForever(spot, {waitFor(1.8f), engine::FadeTo::create(0.2f, 255), waitFor(4.8f),
                         engine::FadeTo::create(0.2f, 0)});
    std::vector<engine::FiniteTimeAction*> scales{engine::ScaleTo::create(0.3f, 0), waitFor(1.5f)};
    for (int i = 0; i < 13; ++i)
        scales.push_back(engine::ScaleTo::create(0.4f, i % 2 ? 0.8f : 1));
    repeatForever(spot, scales);
}

void Tutorial::animateTap() {
    hand->setAnchorPoint({hand->isFlippedX() ? 0.6f : 0.4f, 1.0f});
    repeatForever(this,
                  {engine::MoveTo::create(0.1f, from),
                   engine::EaseSineOut::create(engine::MoveTo::create(1.0f, to)), waitFor(2.4f)});
    repeatForever(hand, {waitFor(0.1f), engine::FadeTo::create(0.3f, 255), waitFor(0.9f),
                         elasticScale(0.1f, 0.8f), elasticScale(0.1f, 1), waitFor(1.8f),
                         engine::FadeTo::create(0.2f, 0)});
    repeatForever(spot, {waitFor(1.3f), engine::FadeTo::create(0.2f, 255),
                         engine::FadeTo::create(0.2f, 0), waitFor(1.8f)});
    repeatForever(spot, {engine::ScaleTo::create(0.3f, 0), waitFor(1.0f),
                         engine::ScaleTo::create(0.4f, 1.5f), waitFor(1.8f)});
}

void Tutorial::signalHand() {
    hand->stopAllActions();
    spot->stopAllActions();
    hand->setScale(1);
    spot->setOpacity(0);
    hand->runAction(sineScale(0.1f, 0.8f));
    spot->runAction(engine::FadeTo::create(0.2f, 255));
    pulseSpot();
}

void Tutorial::showStaticHand() {
    stopAndClear();
    setHandAnchorForPress();
    hand->setScale(0.8f);
    hand->setOpacity(255);
    spot->setOpacity(255);
    pulseSpot();
}

void Tutorial::pulseSpot() {
    repeatForever(spot, {engine::ScaleTo::create(0.4f, 1), engine::ScaleTo::create(0.4f, 0.8f)});
}

void Tutorial::setHandAnchorForPress() {
    hand->setAnchorPoint({hand->isFlippedX() ? 0.35f : 0.2f, 1.3f});
}

void Tutorial::setFlip(bool flipped) {
    hand->setFlippedX(flipped);
}
