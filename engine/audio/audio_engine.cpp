// The process-wide audio engine instance.
#include "engine/audio/audio_engine.h"

#include "engine/audio/silent_audio_engine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& instance() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!instance()) instance() = std::make_unique<SilentAudioEngine>();
    return instance().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    instance() = std::move(engine);
}

}  // namespace engine
