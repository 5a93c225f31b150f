// The audio engine: sound effects and one background music, behind one interface.
//
// Back-ends: SdlAudioEngine (SDL2_mixer) for the game and SilentAudioEngine, which plays
// nothing and records every call for tests. The process-wide instance is silent until the
// application installs another one.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed back-end; a SilentAudioEngine until `setInstance` installs another.
    static AudioEngine* getInstance();
    // Replaces the back-end (the old one is destroyed); null goes back to silence.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // --- effects: any number at once ---------------------------------------------------
    // Plays an effect once (or looped until stopped) at a pitch, pan (-1 left … 1 right) and
    // gain (0 … 1); returns an id for the playing sound, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // --- background music: one at a time -----------------------------------------------
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Replaces whatever music plays.
    virtual void playBackgroundMusic(const std::string& path, bool loop = false) = 0;
    // With releaseData the music's data is dropped too; otherwise it stays loaded.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while music plays (not paused, not stopped, not finished).
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace engine
