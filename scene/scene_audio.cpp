// Sounds: the effects the scene preloads, the background music, and the two helpers that
// play only while the matching setting is on.
#include "engine/audio/audio_engine.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "scene/static_tables.h"

namespace {
constexpr const char* kBackgroundMusic = "audio/mr_clown.mp3";
constexpr const char* kPreloadedEffects[] = {
    kClickSound,
    "audio/little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3",
    "audio/zapsplat_cartoon_grow_taller.mp3",
    "audio/sound_design_effect_wind_cold.mp3",
    "audio/comedy_pop_mouth_finger_002.mp3",
    "audio/comedy_pop_mouth_finger_001.mp3",
    "audio/Blastwave_FX_SlipCrash_BW.59875.mp3",
    "audio/comedy_bubble_pop_003.mp3",
    "audio/little_robot_sound_factory_Collect_Point_00.mp3",
    "audio/0477.mp3",
};
}  // namespace

void HelloWorld::startSceneAudio() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic(false);
    for (const char* effect : kPreloadedEffects)
        audio->preloadEffect(effect);
    for (const char* effect : animSounds)
        audio->preloadEffect(effect);
    playMusic(kBackgroundMusic, true);
}

void HelloWorld::playSound(const std::string& path) const {
    if (sfx) engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void HelloWorld::playMusic(const std::string& path, bool loop) const {
    if (!music) return;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(path);
    audio->playBackgroundMusic(path, loop);
}
