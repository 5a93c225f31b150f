// Runs sox with fixed arguments (no shell) and builds its note-sequence arguments.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

using Args = std::vector<std::string>;

// sox -R (repeatable noise) followed by `args`; false and a log line unless it exits 0.
bool runSox(const Args& args);

// A scratch folder for intermediate sounds, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// Synthesises `synth` (chains joined with ':') into `out` and then applies `finish` to the
// whole sound at once (effects written after a chain would reach its last segment only).
// `out`'s extension picks the format; MP3s are written at `kbps`.
bool synthesise(const std::string& out, const Args& synth, const Args& finish, int kbps = 64);

// One note of a voice: `length` seconds of `wave` at `hz` (0 is a rest) with soft ends.
struct Note {
    float hz, length;
};
// The synth chain of a voice: its notes one after another, joined with ':'.
Args voiceChain(const std::vector<Note>& notes, const std::string& wave, float release);
// The frequency of a note given in semitones from middle C (C4).
float pitch(int semitonesFromC4);

}  // namespace assetgen
