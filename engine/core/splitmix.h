// splitmix64: a small, fast number sequence for draws that must stay apart from the game's
// shared generator (the masks of Masked<T>, particle effects).
#pragma once

#include <cstdint>

namespace engine {

// Advances `state` and returns the next number of its sequence.
inline uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace engine
