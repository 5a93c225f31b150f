// Headless rounds for the balance report, and the report's text.
#include "app/game/balance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/game/round_player.h"

namespace {
constexpr float kDt = 1.0f / 60;

float quantile(const std::vector<float>& sorted, float q) {
    if (sorted.empty()) return 0;
    float at = q * float(sorted.size() - 1);
    size_t low = size_t(at);
    size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - float(low));
}
}  // namespace

BalanceReport simulateBalance(const BalanceOptions& options) {
    BalanceReport report;
    auto started = std::chrono::steady_clock::now();
    RoundPlayer player({options.frameSize, options.roundCap});
    for (int i = 0; i < options.rounds && player.ready(); ++i) {
        std::optional<RoundResult> round =
            player.play({{}, options.hand, roundSeed(options.seed, i)});
        if (!round) break;
        report.survival.push_back(round->survival);
        report.coins += round->coins;
        report.frames += round->frames;
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

std::string formatBalanceReport(const BalanceReport& report, const BalanceOptions& options) {
    std::vector<float> sorted = report.survival;
    std::sort(sorted.begin(), sorted.end());
    double played = 0;
    for (float seconds : sorted)
        played += seconds;
    char line[200];
    std::string text;
    std::snprintf(line, sizeof line, "%zu rounds, finger reaction %.2f s, seed %u\n", sorted.size(),
                  options.hand.reaction, options.seed);
    text += line;
    std::snprintf(line, sizeof line,
                  "survival in seconds: median %.2f, quartiles %.2f and %.2f, min %.2f, max %.2f\n",
                  quantile(sorted, 0.5f), quantile(sorted, 0.25f), quantile(sorted, 0.75f),
                  sorted.empty() ? 0 : sorted.front(), sorted.empty() ? 0 : sorted.back());
    text += line;

    constexpr float kBin = 5;  // seconds per histogram row
    constexpr int kBarWidth = 50;
    int bins = sorted.empty() ? 0 : int(sorted.back() / kBin) + 1;
    std::vector<int> counts(bins);
    for (float seconds : sorted)
        ++counts[int(seconds / kBin)];
    int most = counts.empty() ? 1 : std::max(1, *std::max_element(counts.begin(), counts.end()));
    for (int i = 0; i < bins; ++i) {
        std::snprintf(line, sizeof line, "%5.0f-%-5.0f s %5d |", i * kBin, (i + 1) * kBin,
                      counts[i]);
        text += line + std::string(size_t(counts[i] * kBarWidth / most), '#') + "\n";
    }
    double minutes = played / 60;
    std::snprintf(line, sizeof line, "coins: %d in %.1f s of play, %.1f per minute\n", report.coins,
                  played, minutes > 0 ? report.coins / minutes : 0.0);
    text += line;
    if (report.wallSeconds <= 0) return text;  // not known, e.g. for merged results
    double realTime = double(report.frames) * kDt;
    std::snprintf(line, sizeof line, "wall time: %.2f s for %.0f s of frames (%.0fx real time)\n",
                  report.wallSeconds, realTime, realTime / report.wallSeconds);
    text += line;
    return text;
}
