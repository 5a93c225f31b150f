// SilentAudioEngine: the audio back-end that plays nothing and records every call in order,
// so tests can check what the game asked to hear.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

struct AudioCall {
    enum class Kind {
        PlayEffect,
        PreloadEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
    };
    Kind kind;
    std::string path;                    // empty for calls without a file
    bool flag = false;                   // PlayEffect, PlayMusic: loop; StopMusic: releaseData
    float pitch = 1, pan = 0, gain = 1;  // PlayEffect only

    bool operator==(const AudioCall&) const = default;
    // e.g. "playEffect audio/click.mp3 loop=0 pitch=1 pan=0 gain=1", "stopAllEffects".
    std::string toString() const;
};

class SilentAudioEngine : public AudioEngine {
public:
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void preloadEffect(const std::string& path) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls as their `toString` lines, handy for comparing in tests.
    std::vector<std::string> callLines() const;
    // The effects played so far, in order.
    std::vector<std::string> effectsPlayed() const;
    void clear() { calls_.clear(); }
    // The music that plays or played last ("" before any).
    const std::string& currentMusic() const { return currentMusic_; }

private:
    void record(AudioCall::Kind kind, const std::string& path = {}, bool flag = false);

    std::vector<AudioCall> calls_;
    std::string currentMusic_;
    bool musicPlaying_ = false, musicPaused_ = false;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
