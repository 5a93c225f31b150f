// The gift button: its countdown on the server's word, the press that asks the server to
// confirm, and the scene's online requests at construction.
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu_item.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "services/activity_bridge.h"
#include "services/gift_manager.h"
#include "services/new_games_manager.h"
#include "services/time_string.h"

void HelloWorld::requestOnlineServices() {
    if (!GiftManager::getInstance()->timeSynced) GiftManager::getInstance()->requestCurrentTime();
    if (!NewGamesManager::getInstance()->isReady()) NewGamesManager::getInstance()->requestGames();
}

void HelloWorld::onGift(engine::Ref*) {
    GiftManager::getInstance()->confirmGift();
    giftButton->setEnabled(false);
    giftBeams->setVisible(false);
    giftLabel->setString("...");
    logEventFabric("Button", "Gift", "Pressed");
    playSound(kClickSound);
}

void HelloWorld::countDownGift(float dt) {
    GiftManager* gift = GiftManager::getInstance();
    if (!gift->timeSynced) return;  // only the server's word counts
    float left = gift->timeToGift;
    if (left > 0) {
        if (giftButton->isEnabled()) {
            giftButton->setEnabled(false);
            giftBeams->setVisible(false);
        }
        if (!giftClock->isVisible()) giftClock->setVisible(true);
        giftLabel->setString(getTimeString(left - dt, TIME_HOURS_TO_SECONDS));
        gift->timeToGift = left - dt;
    } else if (!giftReady) {
        giftLabel->setString("READY!");
        giftClock->setVisible(false);
        giftButton->setEnabled(true);
        giftBeams->setVisible(true);
        giftReady = true;
    }
}
