// The balance report: rounds played headless by the autoplay finger with the current tuning
// values, as survival times and coins, and their summary as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "scene/autoplay.h"

struct BalanceOptions {
    int rounds = 100;
    PlayerHand hand;  // of the autoplay finger
    uint32_t seed = 1;
    engine::Size frameSize{1125, 2048};
    float roundCap = 600;  // seconds; a round this long is ended by lifting the finger
};

struct BalanceReport {
    std::vector<float> survival;  // seconds, one per round in play order
    int coins = 0;                // earned over all rounds
    double wallSeconds = 0;       // time the simulation took
    uint64_t frames = 0;
};

// Plays the rounds one after another in this process (see RoundPlayer), round i from
// roundSeed(seed, i). No other application object may exist.
BalanceReport simulateBalance(const BalanceOptions& options);

// Median, quartiles, a text histogram of survival times, coins per minute of play, and how
// much faster than real time the rounds ran.
std::string formatBalanceReport(const BalanceReport& report, const BalanceOptions& options);
