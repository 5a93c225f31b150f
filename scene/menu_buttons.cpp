// The menu buttons: the music and sound settings, help, and opening and closing the shop.
// Each does its work, then logs its analytics event, then clicks; a setting is in the save
// file before its handler returns.
#include "engine/audio/audio_engine.h"
#include "engine/media/sprite.h"
#include "engine/nodes/control_slider.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/table_view.h"
#include "scene/hello_world.h"
#include "scene/scene_sounds.h"
#include "services/activity_bridge.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"

namespace {
constexpr int kEggsTabDepth = 6;

// One frame as both the button's normal and its pressed image.
void showFrame(engine::MenuItemSprite* button, const char* frame) {
    button->setNormalImage(engine::Sprite::createWithSpriteFrameName(frame));
    button->setSelectedImage(engine::Sprite::createWithSpriteFrameName(frame));
}

void saveSetting(const char* key, bool value) {
    UserData::getInstance()->set_bool(value, key);
    UserData::getInstance()->serialize();
}

const char* onOff(bool on) {
    return on ? "On" : "Off";
}
}  // namespace

void HelloWorld::onShop(engine::Ref*) {
    // A second finger can reach the button while it slides away at a round's start; the
    // shop would then hide a round that goes on.
    if (running || gameOver) return;
    gameLayer->setVisible(false);
    shopLayer->setVisible(true);
    eggsTable->setVisible(true);
    reloadEggsList();
    auto* tabMenu = static_cast<engine::Menu*>(eggsTab->getParent());
    tabMenu->setLocalZOrder(kEggsTabDepth);
    tabMenu->setEnabled(false);
    shopButton->stopAllActions();
    shopButton->setScale(1);  // the pulse may have stopped half-grown
    logEventFabric("Button", "Shop", "Eggs");
    playSound(kClickSound);
}

void HelloWorld::onBack(engine::Ref*) {
    gameLayer->setVisible(true);
    shopLayer->setVisible(false);
    devPanel->setVisible(false);
    for (engine::ControlSlider* slider : devSliders)
        slider->setEnabled(false);
    playSound(kClickSound);
}

void HelloWorld::onMusic(engine::Ref*) {
    music = !music;
    showFrame(musicButton, music ? "music_on.png" : "music_off.png");
    saveSetting(save_key::music, music);
    logEventFabric("Button", "Music", onOff(music));
    playSound(kClickSound);
    if (music) {
        playMusic(kBackgroundMusic, true);
    } else {
        engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    }
}

void HelloWorld::onSfx(engine::Ref*) {
    sfx = !sfx;
    showFrame(sfxButton, sfx ? "sfx_on.png" : "sfx_off.png");
    saveSetting(save_key::sfx, sfx);
    logEventFabric("Button", "SFX", onOff(sfx));
    if (sfx) {
        playSound(kClickSound);
    } else {
        engine::AudioEngine::getInstance()->stopAllEffects();
    }
}

void HelloWorld::onHelp(engine::Ref*) {
    if (running || gameOver) return;  // the hands show the way to a resting egg only
    helpButton->setVisible(false);
    help = true;
    saveSetting(save_key::help, true);
    resetTutor();
    showEggHandTheWay(0.1f);
    logEventFabric("Button", "Help", "Pressed");
    playSound(kClickSound);
}
