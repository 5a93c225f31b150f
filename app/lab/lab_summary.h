// What the rounds of each setting and player add up to: survival times, their median and
// quartiles, the survival curve (the share of rounds still alive at time t), coins per
// minute and why the rounds ended; and the text report of them all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/lab/lab_results.h"

struct GroupSummary {
    uint64_t setting = 0;
    uint32_t player = 0;
    std::vector<double> survival;  // seconds of the rounds played, ascending
    std::vector<double> deaths;    // the same without the rounds ended at the cap
    uint64_t missing = 0;
    int64_t coins = 0;
    std::array<uint64_t, 3> causes{};  // rounds by LossCause

    double quantile(double q) const;
    double median() const { return quantile(0.5); }
    double playedSeconds() const;
    double coinsPerMinute() const;
    // The curve's corners: (t, share alive just after t), from (0, 1) to the last round.
    std::vector<std::pair<double, double>> survivalCurve() const;
};

// One group per setting and player, setting by setting.
std::vector<GroupSummary> summarise(const LabResults& results);

// How long the rounds took to play, when known (a merge does not know it).
struct RunCost {
    double wallSeconds = 0;
    uint64_t frames = 0;
};

// One setting and one player: the balance report of old (histogram included). More: a
// table with a row per setting and player.
std::string reportText(const LabResults& results, const std::vector<GroupSummary>& groups,
                       const RunCost& cost);
