// Tutorial: the animated hand that teaches a new player. Kind 1 presses and holds the egg;
// kind 0 taps a bonus. The scene decides when each hand shows.
#pragma once

#include "engine/core/node.h"

namespace engine {
class Sprite;
}

enum TutorStates {
    TUTOR_TAP = 0,        // taps a bonus (the scene's bonusHand)
    TUTOR_PRESS_HOLD = 1  // presses and holds the egg (the scene's eggHand)
};

class Tutorial : public engine::Node {
public:
    static Tutorial* create(TutorStates state);
    ~Tutorial() override;

    using engine::Node::init;
    virtual bool initWithState(TutorStates state);

    // Starts the strokes from `from` to `to` (parent coordinates) after `delay` seconds.
    void showHand(float delay, engine::Vec2 from, engine::Vec2 to);
    void hideHand();
    // The stroke animation itself; showHand schedules it once.
    void animateHand(float dt);
    // A short press in place; the strokes' own movement goes on.
    void signalHand();
    // Resting, pressed, with a pulsing spot.
    void showStaticHand();
    void setFlip(bool flipped);

    TutorStates getState() const { return state; }
    engine::Sprite* getHandSprite() const { return hand; }
    engine::Sprite* getSpotSprite() const { return spot; }
    engine::Vec2 getFrom() const { return from; }
    engine::Vec2 getTo() const { return to; }

private:
    void stopAndClear();
    void setHandAnchorForPress();
    void animatePressAndHold();
    void animateTap();
    void pulseSpot();

    engine::Sprite* hand = nullptr;
    engine::Sprite* spot = nullptr;
    engine::Vec2 from, to;
    TutorStates state = TUTOR_TAP;
};
