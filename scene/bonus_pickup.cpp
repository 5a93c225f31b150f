// Taking a bonus: by the egg's contact (a box shrunk to its lower-left four fifths) or by a
// tap (touch.cpp). Coins credit the account; freeze and magnet start their effects.
#include "engine/media/sprite.h"
#include "engine/nodes/particle_system.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/scene_sounds.h"

void HelloWorld::pickUpBonusesByContact() {
    engine::Rect box = egg->getBoundingBox();
    box.size = box.size * 0.8f;  // keeps the left and bottom edges
    for (Bonus& bonus : bonuses) {
        if (bonus.sprite->isVisible() && bonus.sprite->getBoundingBox().intersectsRect(box))
            pickUpBonus(bonus);
    }
}

void HelloWorld::pickUpBonus(Bonus& b) {
    int k = b.kind;
    ++bonusesTaken;
    if (k == 1 || k == 2) {
        int coins = 2 * k;
        addMoney(coins);
        playRewardAnimation(b.sprite->getPosition(), coins, true);
        playSound(kCoinSound);
    } else if (k == -1) {
        startFreeze();
    } else if (k == -2) {
        startMagnet();
    }
    if (k < 1 && freezeLeft > 0 && magnetLeft > 0) kit::gameServices().unlock("frozenmagnet");
    hideBonus(b);
}

void HelloWorld::hideBonus(Bonus& b) {
    if (b.sprite->isVisible()) {
        b.burst->setPosition(b.sprite->getPosition());
        b.burst->setVisible(true);
        b.burst->resetSystem();
    }
    b.timer = 0;
    b.pull = 0;
    b.kind = 0;
    b.sprite->setVisible(false);
    b.sprite->stopAllActions();
    // Blinking calls still pending belong to the bonus that is gone: drop them.
    unschedule(blinkKey("speedUpCoinPulse", b));
    unschedule(blinkKey("hideCoinSelector", b));
}
