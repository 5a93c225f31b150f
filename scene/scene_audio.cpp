// Sounds: preloading the effects and starting the background music, and the two helpers that
// play only while the matching setting is on.
#include "engine/audio/audio_engine.h"
#include "scene/hello_world.h"
#include "scene/scene_sounds.h"
#include "scene/static_tables.h"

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
