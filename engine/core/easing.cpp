// Easing curves. Each maps 0 to 0 and 1 to 1 exactly; the elastic ones swing past the ends
// in between.
#include "engine/core/easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool isEnd(float t) {
    return t == 0.0f || t == 1.0f;
}

// The damped sine of the elastic curves around time u (u = t - 1 for the "in" half).
double elasticWave(double u, double period) {
    double shift = period / 4;
    return std::sin((u - shift) * kTwoPi / period);
}

}  // namespace

float elasticIn(float t, float period) {
    if (isEnd(t)) return t;
    double u = t - 1.0;
    return static_cast<float>(-std::exp2(10 * u) * elasticWave(u, period));
}

float elasticOut(float t, float period) {
    if (isEnd(t)) return t;
    return static_cast<float>(std::exp2(-10.0 * t) * elasticWave(t, period) + 1);
}

float elasticInOut(float t, float period) {
    if (isEnd(t)) return t;
    double u = 2.0 * t - 1;
    if (u < 0) return static_cast<float>(-0.5 * std::exp2(10 * u) * elasticWave(u, period));
    return static_cast<float>(0.5 * std::exp2(-10 * u) * elasticWave(u, period) + 1);
}

float exponentialOut(float t) {
    if (isEnd(t)) return t;
    return static_cast<float>(1 - std::exp2(-10.0 * t));
}

float sineOut(float t) {
    if (isEnd(t)) return t;
    return static_cast<float>(std::sin(t * std::numbers::pi / 2));
}

}  // namespace engine::easing
