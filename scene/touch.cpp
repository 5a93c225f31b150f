// Touches: a press on the egg starts the round, a tap on a bonus with a second finger takes
// it, lifting the finger that holds the egg loses the round. Moves do nothing: the finger has
// to follow the egg, never the reverse.
#include <algorithm>

#include "engine/media/draw_node.h"
#include "engine/media/sprite.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "scene/tutorial.h"
#include "storage/user_data.h"

void HelloWorld::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // The open shop covers the egg: a finger the table does not take must not start a round.
    if (shopLayer->isVisible()) return;
    if (gameOver) {
        if (exploded) {
            playSound(kClickSound);
            resetTutor();
            restart();
        }
        return;
    }
    for (engine::Touch* touch : touches) {
        engine::Vec2 p = touch->getLocation();
        if (egg->getBoundingBox().containsPoint(p) && (hintPause || !running)) {
            trackedTouch = touch;
            if (!running) startRound();
        }
        tapBonusesAt(p);
    }
}

void HelloWorld::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void HelloWorld::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!running || std::find(touches.begin(), touches.end(), trackedTouch.get()) == touches.end())
        return;
    if (hintPause) {
        trackedTouch = nullptr;  // the round stands still: lifting only lets go of the egg
        return;
    }
    fingerDot->setPosition(0, 0);
    gameOverMan();
}

void HelloWorld::onTouchesCancelled(const std::vector<engine::Touch*>& touches,
                                    engine::Event* event) {
    onTouchesEnded(touches, event);
}

void HelloWorld::tapBonusesAt(engine::Vec2 p) {
    for (Bonus& bonus : bonuses) {
        if (!bonus.sprite->isVisible() || !bonus.sprite->getBoundingBox().containsPoint(p))
            continue;
        if (!trackedTouch) {
            eggHand->signalHand();  // hold the egg first
            continue;
        }
        if (bonus.pull > 0) kit::gameServices().unlock("catch");
        pickUpBonus(bonus);
        resetTutor();
        hintPause = false;
        if (help) endTutorial();
    }
}

void HelloWorld::endTutorial() {
    help = false;
    UserData::getInstance()->set_bool(false, "help");
    UserData::getInstance()->serialize();
    resumeEggAnimation();
}
