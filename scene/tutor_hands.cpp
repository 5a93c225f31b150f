// The scene's two tutorial hands: building them, hiding them, and letting the egg hand ride
// on the egg while the player holds it.
#include "engine/media/sprite.h"
#include "scene/hello_world.h"
#include "scene/tutorial.h"

namespace {
constexpr int kHandDepth = 5;
}

void HelloWorld::buildTutorHands() {
    bonusHand = Tutorial::create(TUTOR_TAP);
    gameLayer->addChild(bonusHand, kHandDepth);
    eggHand = Tutorial::create(TUTOR_PRESS_HOLD);
    gameLayer->addChild(eggHand, kHandDepth);
    resetTutor();
}

void HelloWorld::resetTutor() {
    for (Tutorial* hand : {eggHand, bonusHand}) {
        hand->hideHand();
        hand->setFlip(false);
    }
    if (eggHand->getParent() != gameLayer) moveEggHandTo(gameLayer, kHandDepth);
}

void HelloWorld::putTutorHandToEgg() {
    moveEggHandTo(egg, 0);
    engine::Size size = egg->getContentSize();
    eggHand->setPosition(size.width / 2, size.height / 2);
    eggHand->showStaticHand();
}

void HelloWorld::moveEggHandTo(engine::Node* parent, int depth) {
    engine::RefPtr<Tutorial> keep(eggHand);  // alive while it changes parents
    eggHand->removeFromParentAndCleanup(false);
    parent->addChild(eggHand, depth);
}

void HelloWorld::showEggHandTheWay(float delay) {
    eggHand->showHand(delay, eggHome + engine::Vec2{300, -400}, eggHome);
}
