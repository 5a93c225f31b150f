// SilentAudioEngine: records the calls and keeps the music's play state.
#include "engine/audio/silent_audio_engine.h"

#include <cstdio>

namespace engine {

namespace {

// Keeps a log of audio requests and a small model of the music, without touching a device. Each
// audio method appends one AudioCall to calls_; the music methods then also update the playing and
// paused flags that isBackgroundMusicPlaying combines. The query methods walk calls_ in order, and
// callLines turns each entry into text through toString, which takes its first word from kindName.
// Clearing the log leaves the music state and the effect ids as they were.
const char* kindName(AudioCall::Kind kind) {
    switch (kind) {
        case AudioCall::Kind::PlayEffect:
            return "playEffect";
        case AudioCall::Kind::PreloadEffect:
            return "preloadEffect";
        case AudioCall::Kind::StopAllEffects:
            return "stopAllEffects";
        case AudioCall::Kind::PauseAllEffects:
            return "pauseAllEffects";
        case AudioCall::Kind::ResumeAllEffects:
            return "resumeAllEffects";
        case AudioCall::Kind::PreloadMusic:
            return "preloadBackgroundMusic";
        case AudioCall::Kind::PlayMusic:
            return "playBackgroundMusic";
        case AudioCall::Kind::StopMusic:
            return "stopBackgroundMusic";
        case AudioCall::Kind::PauseMusic:
            return "pauseBackgroundMusic";
        case AudioCall::Kind::ResumeMusic:
            return "resumeBackgroundMusic";
    }
    return "?";
}

}  // namespace

// Starts with the call's name, adds the path if there is one, then the arguments that matter for
// its kind. A looping PlayMusic of "a.mp3" gives "playBackgroundMusic a.mp3 loop=1".
std::string AudioCall::toString() const {
    std::string line = kindName(kind);
    if (!path.empty()) line += " " + path;
    char extra[96];
    switch (kind) {
        case Kind::PlayEffect:
            // %g drops trailing zeros, so 1.0f prints as "1" and 0.5f as "0.5". Three numbers of
            // at most 12 characters plus 25 of fixed text stay below the 96 bytes.
            std::snprintf(extra, sizeof extra, " loop=%d pitch=%g pan=%g gain=%g", flag ? 1 : 0,
                          pitch, pan, gain);
            line += extra;
            break;
        case Kind::PlayMusic:
            line += flag ? " loop=1" : " loop=0";
            break;
        case Kind::StopMusic:
            line += flag ? " release=1" : " release=0";
            break;
        default:
            break;
    }
    return line;
}

// Pitch, pan and gain keep their defaults here, which is why playEffect builds its own entry.
void SilentAudioEngine::record(AudioCall::Kind kind, const std::string& path, bool flag) {
    calls_.push_back(AudioCall{kind, path, flag});
}

unsigned SilentAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                       float gain) {
    calls_.push_back(AudioCall{AudioCall::Kind::PlayEffect, path, loop, pitch, pan, gain});
    return nextEffectId_++;
}

void SilentAudioEngine::preloadEffect(const std::string& path) {
    record(AudioCall::Kind::PreloadEffect, path);
}
void SilentAudioEngine::stopAllEffects() {
    record(AudioCall::Kind::StopAllEffects);
}
void SilentAudioEngine::pauseAllEffects() {
    record(AudioCall::Kind::PauseAllEffects);
}
void SilentAudioEngine::resumeAllEffects() {
    record(AudioCall::Kind::ResumeAllEffects);
}

void SilentAudioEngine::preloadBackgroundMusic(const std::string& path) {
    record(AudioCall::Kind::PreloadMusic, path);
}

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record(AudioCall::Kind::PlayMusic, path, loop);
    // A new track replaces the old one and drops a pending pause, so playing after a pause is
    // audible at once.
    currentMusic_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool releaseData) {
    record(AudioCall::Kind::StopMusic, {}, releaseData);
    // currentMusic_ stays, so the last track can still be asked for after a stop.
    musicPlaying_ = false;
    musicPaused_ = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    record(AudioCall::Kind::PauseMusic);
    // Pausing with no music playing must not leave a pause behind.
    musicPaused_ = musicPlaying_;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    record(AudioCall::Kind::ResumeMusic);
    // musicPlaying_ is untouched, so resuming after a stop does not restart the music.
    musicPaused_ = false;
}

std::vector<std::string> SilentAudioEngine::callLines() const {
    std::vector<std::string> lines;
    for (const AudioCall& call : calls_)
        lines.push_back(call.toString());
    return lines;
}

std::vector<std::string> SilentAudioEngine::effectsPlayed() const {
    std::vector<std::string> paths;
    // Preloads are left out, and an effect played twice appears twice.
    for (const AudioCall& call : calls_)
        if (call.kind == AudioCall::Kind::PlayEffect) paths.push_back(call.path);
    return paths;
}

}  // namespace engine
