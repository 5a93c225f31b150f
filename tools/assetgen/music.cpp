// A bouncy circus-style loop (8 bars at 150 bpm, 12.8 s) from three voices mixed by sox,
// and the success fanfare and fail trumpet.
#include "tools/assetgen/music.h"

#include <unistd.h>
#include <filesystem>

#include "tools/assetgen/sox.h"

namespace assetgen {

namespace {

constexpr float kBeat = 0.4f, kEighth = kBeat / 2;

// Semitones from C4 of each bar's chord root: C G Am F C G F G.
constexpr int kRoots[8] = {-12, -17, -15, -19, -12, -17, -19, -17};

std::vector<Note> melody() {
    // Eighth notes, semitones from C4; 99 is a rest.
    const int bars[8][8] = {{12, 16, 19, 16, 12, 16, 19, 24}, {23, 21, 19, 17, 14, 17, 19, 99},
                            {21, 24, 28, 24, 21, 24, 26, 24}, {21, 17, 21, 24, 29, 28, 26, 24},
                            {19, 16, 12, 16, 19, 24, 23, 24}, {26, 23, 19, 23, 26, 29, 28, 26},
                            {24, 21, 17, 21, 24, 21, 19, 17}, {19, 21, 23, 26, 23, 19, 14, 99}};
    std::vector<Note> notes;
    for (const auto& bar : bars)
        for (int n : bar)
            notes.push_back({n == 99 ? 0 : pitch(n), kEighth});
    return notes;
}

// Oom-pah: the root on the beat, the chord's fifth an octave up off the beat.
std::vector<Note> bass() {
    std::vector<Note> notes;
    for (int root : kRoots)
        for (int beat = 0; beat < 4; ++beat) {
            notes.push_back({pitch(root + (beat == 2 ? 7 : 0)), kEighth});
            notes.push_back({pitch(root + 12 + 7), kEighth});
        }
    return notes;
}

// A soft tick on every off-beat.
std::vector<Note> ticks() {
    std::vector<Note> notes;
    for (int i = 0; i < 32; ++i) {
        notes.push_back({0, kEighth});
        notes.push_back({3000, kEighth});
    }
    return notes;
}

bool voice(const std::string& path, const std::vector<Note>& notes, const std::string& wave,
           float release) {
    Args a{"-n", "-r", "44100", "-c", "1", path};
    Args chain = voiceChain(notes, wave, release);
    a.insert(a.end(), chain.begin(), chain.end());
    return runSox(a);
}

bool loop(const std::string& out) {
    ScratchFolder scratch;
    std::string lead = scratch.file("lead.wav"), low = scratch.file("bass.wav"),
                tick = scratch.file("tick.wav");
    return voice(lead, melody(), "pluck", 0.12f) && voice(low, bass(), "triangle", 0.1f) &&
           voice(tick, ticks(), "sine", 0.03f) &&
           runSox({"-m", "-v", "1.0", lead, "-v", "0.7", low, "-v", "0.12", tick, "-C", "96", out,
                   "norm", "-3"});
}

// The notes one after another; `colour` (filters, tremolo, level) shapes the whole jingle.
bool jingle(const std::string& out, const std::vector<Note>& notes, const std::string& wave,
            const Args& colour) {
    return synthesise(out, voiceChain(notes, wave, 0.1f), colour);
}

}  // namespace

std::vector<std::string> jingleNames() {
    return {"cartoon_fail_strings_trumpet.mp3", "cartoon_success_fanfair.mp3", "mr_clown.mp3"};
}

bool writeMusic(const std::string& root) {
    std::string audio = root + "/audio/";
    // "Wah wah wah waaah": four falling notes, the last one long and wobbling.
    bool ok = jingle(audio + "cartoon_fail_strings_trumpet.mp3",
                     {{pitch(7), 0.32f}, {pitch(6), 0.32f}, {pitch(5), 0.32f}, {pitch(4), 1.0f}},
                     "sawtooth", {"lowpass", "1400", "tremolo", "6", "35", "norm", "-4"});
    ok = ok && jingle(audio + "cartoon_success_fanfair.mp3",
                      {{pitch(12), 0.12f},
                       {pitch(16), 0.12f},
                       {pitch(19), 0.12f},
                       {pitch(24), 0.3f},
                       {pitch(19), 0.12f},
                       {pitch(24), 0.8f}},
                      "square", {"lowpass", "3000", "norm", "-4"});
    return ok && loop(audio + "mr_clown.mp3");
}

}  // namespace assetgen
