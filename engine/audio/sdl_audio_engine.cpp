// SdlAudioEngine: effects on mixer channels, background music on the music stream.
#include "engine/audio/sdl_audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
}

SdlAudioEngine::SdlAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s), running silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s), running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : effects_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [path, data] : musics_)
        if (data) Mix_FreeMusic(data);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioEngine::locate(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->findFullPath(path);
    if (!fullPath.empty()) return fullPath;
    if (reported_.insert(path).second) log("audio: cannot find sound '%s'", path.c_str());
    return {};
}

template <class Data, class Load>
Data* SdlAudioEngine::cached(std::map<std::string, Data*>& cache, const std::string& path,
                             Load load) {
    if (!open_) return nullptr;
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    Data* data = nullptr;
    std::string full = locate(path);
    if (!full.empty()) {
        data = load(full.c_str());
        if (!data) log("audio: cannot decode sound '%s' (%s)", path.c_str(), Mix_GetError());
    }
    cache[path] = data;
    return data;
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& path) {
    return cached(effects_, path, [](const char* file) { return Mix_LoadWAV(file); });
}

_Mix_Music* SdlAudioEngine::music(const std::string& path) {
    return cached(musics_, path, [](const char* file) { return Mix_LoadMUS(file); });
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy
    float right = std::clamp((pan + 1) / 2, 0.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 2 * (1 - right))),
                   static_cast<Uint8>(255 * std::min(1.0f, 2 * right)));
    Mix_Volume(channel, static_cast<int>(MIX_MAX_VOLUME * std::clamp(gain, 0.0f, 1.0f)));
    return nextEffectId_++;
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}
void SdlAudioEngine::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}
void SdlAudioEngine::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* data = music(path);
    if (!data) return;
    currentMusic_ = path;
    if (Mix_PlayMusic(data, loop ? -1 : 0) != 0)
        log("audio: cannot play music '%s' (%s)", path.c_str(), Mix_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    if (!releaseData || currentMusic_.empty()) return;
    auto found = musics_.find(currentMusic_);
    if (found != musics_.end() && found->second) Mix_FreeMusic(found->second);
    if (found != musics_.end()) musics_.erase(found);
    currentMusic_.clear();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}
void SdlAudioEngine::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace engine
