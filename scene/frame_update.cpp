// The frame update: one call per step, in the order the round depends on.
#include "scene/hello_world.h"

void HelloWorld::update(float dt) {
    LayerColor::update(dt);
    if (hintPause) return;     // the tutorial hint freezes everything until the bonus is tapped
    pickUpBonusesByContact();  // in every state, also while the lost egg falls
    if (gameOver) {
        fallAndExplode();
    } else if (running && !roundStep(dt)) {
        return;  // lost in this frame: the frame ends with the loss
    }
    countDownGift(dt);  // on the server's word only
}

bool HelloWorld::roundStep(float dt) {
    advanceRoundClocks(dt);
    changeSpeedIfDue();
    countDownMagnetAndFreeze(dt);
    changeDirectionIfDue(dt);
    showRoundTime();
    approachSpeedAndMove(dt);
    followWithTouchGuides();
    if (isFingerOffEgg()) {
        gameOverMan();
        return false;  // the bonus slots stand still
    }
    addBonusSlots();
    stepBonusSlots(dt);
    return true;
}
