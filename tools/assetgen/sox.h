// Runs sox with fixed arguments (no shell) and builds its note-sequence arguments.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

using Args = std::vector<std::string>;

// sox -R (repeatable noise) followed by `args`; false and a log line unless it exits 0.
bool runSox(const Args& args);

// One note of a voice: `length` seconds of `wave` at `hz` (0 is a rest) with soft ends.
struct Note {
    float hz, length;
};
// The synth chain of a voice: its notes one after another, joined with ':'.
Args voiceChain(const std::vector<Note>& notes, const std::string& wave, float release);
// The frequency of a note given in semitones from middle C (C4).
float pitch(int semitonesFromC4);

}  // namespace assetgen
