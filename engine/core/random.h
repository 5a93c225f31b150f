// The shared Mersenne Twister of the engine: every random draw of the game comes from it
// (or from the C library's rand()), so a fixed seed replays a round exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine::random {

std::mt19937& generator();
// Seeds the shared generator and the C library's rand().
void seed(uint32_t value);
// Applies TINDRA_SEED when it holds a number; otherwise seeds from the system's entropy
// source, so that launches differ. Returns whether the setting fixed the seed.
bool seedFromSettings();
// True when TINDRA_SEED fixes the seeds; the game then must not reseed from the clock.
bool isSeedFixed();

// A uniform integer in [low, high] (low <= high), from the shared generator. The same seed
// gives the same integers with every C++ library (std::uniform_int_distribution does not).
int uniformInt(int low, int high);

}  // namespace engine::random
