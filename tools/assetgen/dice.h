// A tiny fixed-seed generator for scattering spots, so every run draws the same art.
#pragma once

#include <cstdint>

namespace assetgen {

class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // Uniform in [lo, hi).
    float between(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    uint32_t state_;
};

}  // namespace assetgen
