// The egg: an invisible container sprite that gives its size and hit box, the egg's
// armature inside it, the explosion particles, the freeze and magnet bars and overlays, and
// the reaction to the animation's frame events.
#include <cstdlib>

#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/control_slider.h"
#include "engine/nodes/particle_system.h"
#include "scene/hello_world.h"
#include "scene/static_tables.h"

namespace {
constexpr int kEggDepth = 4;
constexpr int kOverlayDepth = 512;
constexpr int kAnimationCount = 3;
}  // namespace

void HelloWorld::createEgg() {
    egg = engine::Sprite::createWithSpriteFrameName("iaps/blue_cyclops.png");
    egg->setPosition(eggHome);
    gameLayer->addChild(egg, kEggDepth);
    std::string name = animations[eggIndex];
    auto* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("animations/" + name + ".ExportJson");
    armatures->addArmatureFileInfo("animations/magnet_effect.ExportJson");

    eggArmature = engine::Armature::create(name);
    eggArmature->getAnimation()->playWithIndex(0);
    eggArmature->setScale(0.5f);
    egg->addChild(eggArmature);
    egg->setOpacity(0);  // only the armature is seen
    engine::Size size = egg->getContentSize();
    eggArmature->setPosition(size.width / 2, size.height / 2);
    eggArmature->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            onFrameEvent(bone ? bone->getName() : std::string(), event, origin, current);
        });

    for (int i = 0; i < 4; ++i) {
        auto* particles = engine::ParticleSystem::create("animations/" + name + "_exp" +
                                                         std::to_string(i) + ".plist");
        particles->setScale(3);
        particles->stopSystem();  // not before the explosion
        gameLayer->addChild(particles);
        explosionParticles.push_back(particles);
    }
    buildEggBars();
    buildEggOverlays();
}

void HelloWorld::buildEggBars() {
    engine::Size size = egg->getContentSize();
    freezeBar = makeBar(freezeTime, "slow.png");
    float barWidth = freezeBar->getContentSize().width;
    barPlaces = {engine::Vec2{barWidth / 2 + 50, size.height + 45},
                 engine::Vec2{barWidth / 2 + 50, size.height + 105}};
    magnetBar = makeBar(magnetTime, "magnet.png");
    magnetBar->setPosition(barPlaces[1]);
}

engine::ControlSlider* HelloWorld::makeBar(float maximum, const char* iconFrame) {
    engine::ControlSlider* bar = makeSlider();
    bar->setMinimumValue(0);
    bar->setMaximumValue(maximum);
    bar->setValue(0);
    bar->setEnabled(false);
    bar->setVisible(false);
    egg->addChild(bar);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    icon->setPosition(-35, bar->getContentSize().height / 2);
    icon->setScale(0.5f);
    bar->addChild(icon);
    return bar;
}

void HelloWorld::buildEggOverlays() {
    float eggHeight = egg->getContentSize().height;
    snowTop = engine::Sprite::createWithSpriteFrameName("snow_up.png");
    snowBottom = engine::Sprite::createWithSpriteFrameName("snow_down.png");
    magnetEffect = engine::Armature::create("magnet_effect");
    eggArmature->addChild(snowTop, kOverlayDepth);
    eggArmature->addChild(snowBottom, kOverlayDepth);
    eggArmature->addChild(magnetEffect, -1);
    snowTop->setPosition(-10, eggHeight - 50);
    snowBottom->setPosition(-5, 10 - eggHeight);
    magnetEffect->getAnimation()->playWithIndex(0);
    for (engine::Node* overlay :
         {static_cast<engine::Node*>(snowTop), static_cast<engine::Node*>(snowBottom),
          static_cast<engine::Node*>(magnetEffect)})
        overlay->setOpacity(0);
}

void HelloWorld::onFrameEvent(const std::string&, const std::string& eventName, int, int) {
    if (eventName.size() != 4) return;
    if (eventName.compare(0, 3, "end") == 0) {
        playNextIdleAnimation(std::atoi(eventName.c_str() + 3));
    } else if (eventName.compare(0, 3, "snd") == 0) {
        if (shopLayer->isVisible() || gameOver) return;
        int n = std::atoi(eventName.c_str() + 3);
        if (n >= 0 && n < int(animSounds.size()))
            playSound(animSounds[n]);  // other numbers: no sound
    }
}

void HelloWorld::playNextIdleAnimation(int endedNumber) {
    int next;
    do {
        next = randomInt(0, kAnimationCount - 1);
    } while (next == endedNumber - 1);  // never the animation that has just ended
    eggArmature->getAnimation()->stop();
    eggArmature->getAnimation()->playWithIndex(next);
}

void HelloWorld::pauseEggAnimation() {
    eggArmature->getAnimation()->pause();
}

void HelloWorld::resumeEggAnimation() {
    eggArmature->getAnimation()->resume();
}

void HelloWorld::setEggAnimationSpeed(float scale) {
    eggArmature->getAnimation()->setSpeedScale(scale);
}
