// ParticleConfig: the emitter settings of a particle `.plist` file (keys and defaults as in
// assets/README.md), and their reader.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

class PlistValue;

struct ParticleConfig {
    std::string texture;  // sprite-frame name, else an image file
    int maxParticles = 100;
    float duration = -1;       // seconds of emission; -1 until stopped
    float emissionRate = 100;  // particles per second
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, 0 right, 90 up
    Vec2 gravity;
    Vec2 positionVariance;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float startSize = 32, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: keep the start size
    float startSpin = 0, endSpin = 0;         // degrees over the life
    bool additive = false;

    // A ceiling for maxParticles, so that a bad file cannot ask for memory without end.
    static constexpr int kMostParticles = 10000;
    static constexpr float kEmitForever = -1;
    static constexpr float kKeepStartSize = -1;
};

// Reads the settings of a plist dictionary; keys left out take their defaults (the emission
// rate defaults to maxParticles / life).
ParticleConfig particleConfigFromPlist(const PlistValue& dict);

}  // namespace engine
