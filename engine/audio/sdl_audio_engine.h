// SdlAudioEngine: the audio back-end on SDL2_mixer.
//
// Opening the audio device may fail (no sound card, no driver): the engine then logs one
// line and stays silent. A sound that cannot be found or decoded logs one line the first
// time and is silent from then on. SDL_mixer has no pitch control: the pitch is ignored.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_engine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // False when the device could not be opened: every call is then silent.
    bool isAvailable() const { return open_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void preloadEffect(const std::string& path) override { effect(path); }
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void preloadBackgroundMusic(const std::string& path) override { music(path); }
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

private:
    // Loaded data by asset path; null when the file is missing or undecodable.
    Mix_Chunk* effect(const std::string& path);
    _Mix_Music* music(const std::string& path);
    // Loads a file once; a missing or undecodable file is remembered as null.
    template <class Data, class Load>
    Data* cached(std::map<std::string, Data*>& cache, const std::string& path, Load load);
    // The file's full path, or "" after logging once that it is missing.
    std::string locate(const std::string& path);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, _Mix_Music*> musics_;
    std::set<std::string> reported_;
    std::string currentMusic_;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
