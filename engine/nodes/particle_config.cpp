// Reading particle settings from a property-list dictionary.
#include "engine/nodes/particle_config.h"

#include <algorithm>

#include "engine/plist/plist_value.h"

namespace engine {

namespace {

// Builds the settings from a fresh ParticleConfig, handing each field's default to the reader as
// the fallback for its key. The order matters in one place: maxParticles and life must be settled
// before the emission rate, whose fallback is worked out from both.
float real(const PlistValue& dict, const char* key, float fallback) {
    return static_cast<float>(dict[key].asReal(fallback));
}

}  // namespace

ParticleConfig particleConfigFromPlist(const PlistValue& dict) {
    ParticleConfig c;
    c.texture = dict["texture"].asString();
    // Kept within 0 and kMostParticles because ParticleSystem reserves room for this many at once
    // and converts the count to an unsigned size, where a negative number would become huge.
    c.maxParticles =
        std::clamp(dict["maxParticles"].asInt(c.maxParticles), 0, ParticleConfig::kMostParticles);
    c.duration = real(dict, "duration", c.duration);
    c.life = std::max(0.0f, real(dict, "life", c.life));
    c.lifeVariance = real(dict, "lifeVariance", c.lifeVariance);
    // With 100 particles and a life of 2 seconds the fallback is 50 per second. A life of 0 gives
    // 0 instead of a division by zero, and then nothing is emitted unless the file names a rate.
    c.emissionRate = real(dict, "emissionRate", c.life > 0 ? c.maxParticles / c.life : 0);
    c.speed = real(dict, "speed", c.speed);
    c.speedVariance = real(dict, "speedVariance", c.speedVariance);
    c.angle = real(dict, "angle", c.angle);
    c.angleVariance = real(dict, "angleVariance", c.angleVariance);
    c.gravity = {real(dict, "gravityX", 0), real(dict, "gravityY", 0)};
    c.positionVariance = {real(dict, "positionVarianceX", 0), real(dict, "positionVarianceY", 0)};
    c.startColor = dict["startColor"].asColor(c.startColor);
    c.startColorVariance = dict["startColorVariance"].asColor(c.startColorVariance);
    c.endColor = dict["endColor"].asColor(c.endColor);
    c.endColorVariance = dict["endColorVariance"].asColor(c.endColorVariance);
    c.startSize = real(dict, "startSize", c.startSize);
    c.startSizeVariance = real(dict, "startSizeVariance", c.startSizeVariance);
    c.endSize = real(dict, "endSize", c.endSize);
    c.endSizeVariance = real(dict, "endSizeVariance", c.endSizeVariance);
    c.startSpin = real(dict, "startSpin", c.startSpin);
    c.endSpin = real(dict, "endSpin", c.endSpin);
    c.additive = dict["additive"].asBool(c.additive);
    return c;
}

}  // namespace engine
