// ParticleRandom: the small generator every particle system owns (splitmix64), so visual
// effects never draw from the game's shared generator and replay the same from one seed.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/splitmix.h"

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0) : state_(seed) {}

    // A seed from a name (FNV-1a), so each effect file has its own but fixed sequence.
    static uint64_t seedFor(std::string_view name) {
        uint64_t hash = 1469598103934665603ull;
        for (char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return hash;
    }

    void seed(uint64_t value) { state_ = value; }

    uint64_t next() { return splitmix64(state_); }

    // Uniform in [-1, 1).
    float minusOneToOne() { return static_cast<float>(next() >> 40) / 8388608.0f - 1.0f; }

private:
    uint64_t state_;
};

}  // namespace engine
