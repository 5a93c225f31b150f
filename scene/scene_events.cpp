// The scene's named events (pause and resume, native dialogs) and the back key.
#include "engine/audio/audio_engine.h"
#include "engine/core/notification_center.h"
#include "engine/media/draw_node.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "scene/hello_world.h"
#include "scene/scene_sounds.h"
#include "services/activity_bridge.h"
#include "services/gift_manager.h"
#include "storage/stringss.h"

namespace {
using Handler = void (HelloWorld::*)(engine::Ref*);
struct SceneEvent {
    const char* name;
    Handler handler;
};
// In the order they are registered and removed.
const SceneEvent kSceneEvents[] = {
    {"enterBackground", &HelloWorld::onEnterBackground},
    {"enterForeground", &HelloWorld::onEnterForeground},
    {"giftConfirmed", &HelloWorld::onGiftConfirmed},
    {"connectionLost", &HelloWorld::onConnectionLost},
    {"alertShown", &HelloWorld::onAlertShown},
    {"alertClosed", &HelloWorld::onAlertClosed},
};
}  // namespace

void HelloWorld::registerSceneEvents() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const SceneEvent& event : kSceneEvents) {
        Handler handler = event.handler;
        centre->addObserver(this, event.name,
                            [this, handler](engine::Ref* object) { (this->*handler)(object); });
    }
}

void HelloWorld::removeSceneEvents() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const SceneEvent& event : kSceneEvents)
        centre->removeObserver(this, event.name);
}

void HelloWorld::onEnterBackground(engine::Ref*) {
    if (running && !hintPause) {
        fingerDot->setPosition(0, 0);
        gameOverMan();
    }
    engine::AudioEngine::getInstance()->pauseAllEffects();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void HelloWorld::onEnterForeground(engine::Ref*) {
    engine::AudioEngine::getInstance()->resumeAllEffects();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    GiftManager::getInstance()->requestCurrentTime();
}

void HelloWorld::onAlertShown(engine::Ref*) {
    alertOpen = true;
}

void HelloWorld::onAlertClosed(engine::Ref*) {
    alertOpen = false;
}

void HelloWorld::quitDialogHandler(engine::KeyCode, engine::Event*) {
    if (gameOver) {
        restart();
    } else if (shopLayer->isVisible()) {
        onBack(nullptr);
    } else if (alertOpen) {
        alertOpen = false;
    } else {
        Stringss* texts = Stringss::getInstance();
        ShowAlertWithEvent(0, "", texts->getString("quit_game"), texts->getString("no"),
                           texts->getString("yes"));
    }
}

void HelloWorld::onGiftConfirmed(engine::Ref*) {
    int gift = 2 * randomInt(30, 70);
    addMoney(gift);
    playRewardAnimation(giftButton->getPosition(), gift, true);
    playSound(kCoinSound);
    giftReady = false;
    scheduleOnce([](float) { enableLocalNotifications(); }, 1.5f, "notification_key");
    logEventFabric("Button", "Gift", "Confirmed");
}

void HelloWorld::onConnectionLost(engine::Ref*) {
    giftClock->setVisible(false);
    giftLabel->setString("OFFLINE");
    giftButton->setEnabled(false);
    giftBeams->setVisible(false);
    giftReady = false;
}
