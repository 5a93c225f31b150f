// Particle-system files: each egg's four explosion bursts and the three bonus bursts.
#pragma once

#include <string>

#include "tools/assetgen/color.h"

namespace assetgen {

struct ParticleLook {
    std::string texture = "particle_dot.png";
    int maxParticles = 40;
    float duration = 0.15f;
    float life = 1, lifeVariance = 0.3f;
    float speed = 200, speedVariance = 60;
    float angle = 90, angleVariance = 180;
    float gravityX = 0, gravityY = 0;
    float spreadX = 10, spreadY = 10;
    Rgba start = kWhite, startVariance{}, end = withAlpha(kWhite, 0), endVariance{};
    float startSize = 32, startSizeVariance = 8, endSize = -1, endSizeVariance = 0;
    float startSpin = 0, endSpin = 0;
    bool additive = false;
};

std::string particleText(const ParticleLook& look);

// The four bursts of an egg of these colours, for i = 0 to 3.
ParticleLook eggBurst(int i, Rgba light, Rgba base, Rgba dark);
ParticleLook coinBurst();
ParticleLook freezeBurst();
ParticleLook magnetBurst();

}  // namespace assetgen
