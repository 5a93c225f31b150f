// Easing curves at sample times, against their formulas written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/easing.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

double elasticInFormula(double t, double p) {
    double s = p / 4;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
}

double elasticOutFormula(double t, double p) {
    double s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double elasticInOutFormula(double t, double p) {
    double s = p / 4;
    double u = 2 * t - 1;
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPi / p);
    return std::pow(2, -10 * u) * std::sin((u - s) * 2 * kPi / p) * 0.5 + 1;
}

struct Curve {
    const char* name;
    std::function<float(float)> curve;
    std::function<double(double)> formula;
};

std::vector<Curve> curves() {
    std::vector<Curve> list;
    for (float p : {0.2f, 0.3f, 0.5f, 0.7f}) {
        list.push_back({"elasticIn", [p](float t) { return easing::elasticIn(t, p); },
                        [p](double t) { return elasticInFormula(t, p); }});
        list.push_back({"elasticOut", [p](float t) { return easing::elasticOut(t, p); },
                        [p](double t) { return elasticOutFormula(t, p); }});
        list.push_back({"elasticInOut", [p](float t) { return easing::elasticInOut(t, p); },
                        [p](double t) { return elasticInOutFormula(t, p); }});
    }
    list.push_back({"exponentialOut", easing::exponentialOut,
                    [](double t) { return 1 - std::pow(2, -10 * t); }});
    list.push_back({"sineOut", easing::sineOut, [](double t) { return std::sin(t * kPi / 2); }});
    return list;
}

TEST(Easing, MatchesTheFormulasAtSampleTimes) {
    for (const Curve& c : curves()) {
        for (float t : {0.05f, 0.1f, 0.25f, 0.3f, 0.49f, 0.5f, 0.51f, 0.6f, 0.75f, 0.9f, 0.99f}) {
            EXPECT_NEAR(c.curve(t), c.formula(t), 1e-5) << c.name << " at " << t;
        }
    }
}

TEST(Easing, EndpointsAreExact) {
    for (const Curve& c : curves()) {
        EXPECT_EQ(c.curve(0), 0.0f) << c.name;
        EXPECT_EQ(c.curve(1), 1.0f) << c.name;
    }
}

TEST(Easing, ElasticOutOvershootsAndSettles) {
    // The bounce the game's menus make: past 1 early on, back near 1 by the end.
    float peak = 0;
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, easing::elasticOut(i / 100.0f, 0.7f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(easing::elasticOut(0.95f, 0.7f), 1.0f, 0.01);
}

}  // namespace
}  // namespace engine
