// The process-wide audio engine instance.
#include "engine/audio/audio_engine.h"

#include "engine/audio/silent_audio_engine.h"
#include "engine/core/instance_slot.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    return lazyInstance<AudioEngine>([] { return std::make_unique<SilentAudioEngine>(); });
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    instanceSlot<AudioEngine>() = std::move(engine);
}

}  // namespace engine
