// Freeze and magnet: their start when taken, their countdowns with the bars above the egg,
// and the overlays that fade in and out on the egg.
#include <algorithm>

#include "engine/core/action_interval.h"
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/control_slider.h"
#include "scene/hello_world.h"

namespace {
// Action tags of the overlays' fades.
constexpr int kFreezeFadeIn = 600, kFreezeFadeOut = 601;
constexpr int kMagnetFadeIn = 700, kMagnetFadeOut = 701;

void fade(engine::Node* node, uint8_t opacity, int tag) {
    engine::Action* action = engine::FadeTo::create(1, opacity);
    action->setTag(tag);
    node->runAction(action);
}
}  // namespace

void HelloWorld::startFreeze() {
    // Halved once per freeze: again only when a running freeze has already given the speed
    // back in its last second.
    if (!freezeFadeOutDue) targetSpeed /= 2;
    freezeFadeOutDue = true;
    freezeLeft = freezeTime;
    if (!snowTop->getActionByTag(kFreezeFadeIn)) {
        for (engine::Node* snow : {snowTop, snowBottom}) {
            snow->stopActionByTag(kFreezeFadeOut);
            fade(snow, 255, kFreezeFadeIn);
        }
        setEggAnimationSpeed(0.5f);
    }
    playSound("audio/comedy_pop_mouth_finger_002.mp3");
    playSound("audio/sound_design_effect_wind_cold.mp3");
}

void HelloWorld::startMagnet() {
    magnetLeft = magnetTime;
    magnetFadeOutDue = true;
    if (!magnetEffect->getActionByTag(kMagnetFadeIn)) {
        magnetEffect->stopActionByTag(kMagnetFadeOut);
        fade(magnetEffect, 255, kMagnetFadeIn);
    }
    playSound("audio/comedy_pop_mouth_finger_002.mp3");
    playSound("audio/zapsplat_cartoon_grow_taller.mp3");
}

void HelloWorld::countDownMagnetAndFreeze(float dt) {
    if (magnetLeft > 0) countDownMagnet(dt);
    if (freezeLeft > 0) countDownFreeze(dt);
    placeBars();
}

void HelloWorld::countDownMagnet(float dt) {
    magnetBar->setVisible(true);
    magnetBar->setValue(magnetLeft);
    magnetLeft -= dt;
    if (magnetLeft <= 0) magnetBar->setVisible(false);  // zero means no magnet
    if (magnetFadeOutDue && magnetLeft < 1) {
        magnetFadeOutDue = false;
        fade(magnetEffect, 0, kMagnetFadeOut);
    }
}

void HelloWorld::countDownFreeze(float dt) {
    freezeBar->setVisible(true);
    freezeBar->setValue(freezeLeft);
    freezeLeft -= dt;
    if (freezeLeft <= 0) {  // zero means no freeze
        // A speed below the target doubles but never passes it.
        speed = std::clamp(2 * speed, std::min(speed, targetSpeed), std::max(speed, targetSpeed));
        setEggAnimationSpeed(1);
        freezeBar->setVisible(false);
    }
    if (freezeFadeOutDue && freezeLeft < 1) {
        freezeFadeOutDue = false;
        fade(snowTop, 0, kFreezeFadeOut);
        fade(snowBottom, 0, kFreezeFadeOut);
        targetSpeed *= 2;
    }
}

void HelloWorld::placeBars() {
    bool freezeShown = freezeBar->isVisible(), magnetShown = magnetBar->isVisible();
    if (freezeShown && magnetShown) {
        freezeBar->setPosition(barPlaces[0]);
        magnetBar->setPosition(barPlaces[1]);
    } else if (freezeShown) {
        freezeBar->setPosition(barPlaces[0]);
    } else if (magnetShown) {
        magnetBar->setPosition(barPlaces[0]);
    }
}
