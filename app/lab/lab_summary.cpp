// Summaries of the rounds by setting and player, and the report's text.
#include "app/lab/lab_summary.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "app/game/balance.h"

namespace {
std::string percent(uint64_t part, uint64_t whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", whole ? 100.0 * double(part) / double(whole) : 0.0);
    return text;
}

std::string lossLine(const GroupSummary& group, float roundCap) {
    uint64_t played = group.survival.size();
    std::string text = "losses: " + percent(group.causes[int(LossCause::Slip)], played) +
                       " slipped, " + percent(group.causes[int(LossCause::Outrun)], played) +
                       " outrun, " + percent(group.causes[int(LossCause::Cap)], played) +
                       " reached the " + formatNumber(roundCap) + " s cap\n";
    if (group.missing)
        text += std::to_string(group.missing) + " rounds missing: their workers died\n";
    return text;
}

// The report of old for a single setting and player.
std::string singleReport(const LabResults& results, const GroupSummary& group,
                         const RunCost& cost) {
    BalanceReport report;
    report.survival.assign(group.survival.begin(), group.survival.end());
    report.coins = int(group.coins);
    report.wallSeconds = cost.wallSeconds;
    report.frames = cost.frames;
    BalanceOptions options;
    options.hand = results.plan.roundSetup({group.setting, group.player, 0}).hand;
    options.seed = results.plan.seed;
    return results.plan.settingLabel(group.setting) + ", " +
           results.plan.players[group.player].name + " finger\n" +
           formatBalanceReport(report, options) + lossLine(group, results.plan.roundCap);
}

std::string table(const LabResults& results, const std::vector<GroupSummary>& groups) {
    const LabPlan& plan = results.plan;
    size_t width = 7;
    for (const GroupSummary& group : groups)
        width = std::max(width, plan.settingLabel(group.setting).size());
    char line[512];
    std::snprintf(line, sizeof line, "%-*s  %-8s %7s %8s %17s %9s %6s %6s %6s %7s\n", int(width),
                  "setting", "player", "rounds", "median", "quartiles", "coins/min", "slip",
                  "outrun", "cap", "missing");
    std::string text = line;
    for (const GroupSummary& group : groups) {
        uint64_t played = group.survival.size();
        char quartiles[48];
        std::snprintf(quartiles, sizeof quartiles, "%.1f - %.1f", group.quantile(0.25),
                      group.quantile(0.75));
        std::snprintf(line, sizeof line, "%-*s  %-8s %7llu %8.1f %17s %9.2f %6s %6s %6s %7llu\n",
                      int(width), plan.settingLabel(group.setting).c_str(),
                      plan.players[group.player].name.c_str(), (unsigned long long)played,
                      group.median(), quartiles, group.coinsPerMinute(),
                      percent(group.causes[int(LossCause::Slip)], played).c_str(),
                      percent(group.causes[int(LossCause::Outrun)], played).c_str(),
                      percent(group.causes[int(LossCause::Cap)], played).c_str(),
                      (unsigned long long)group.missing);
        text += line;
    }
    return text;
}
}  // namespace

double GroupSummary::quantile(double q) const {
    if (survival.empty()) return 0;
    double at = q * double(survival.size() - 1);
    size_t low = size_t(at);
    size_t high = std::min(low + 1, survival.size() - 1);
    return survival[low] + (survival[high] - survival[low]) * (at - double(low));
}

double GroupSummary::playedSeconds() const {
    return std::accumulate(survival.begin(), survival.end(), 0.0);
}

double GroupSummary::coinsPerMinute() const {
    double minutes = playedSeconds() / 60;
    return minutes > 0 ? double(coins) / minutes : 0;
}

std::vector<std::pair<double, double>> GroupSummary::survivalCurve() const {
    std::vector<std::pair<double, double>> corners{{0, 1}};
    const double n = double(survival.size());
    for (size_t i = 0; i < deaths.size(); ++i) {
        if (i + 1 < deaths.size() && deaths[i + 1] == deaths[i]) continue;
        corners.emplace_back(deaths[i], (n - double(i + 1)) / n);
    }
    // Rounds ended at the cap did not die: the curve stays level to the longest round.
    if (!survival.empty() && corners.back().first < survival.back())
        corners.emplace_back(survival.back(), corners.back().second);
    return corners;
}

std::vector<GroupSummary> summarise(const LabResults& results) {
    const LabPlan& plan = results.plan;
    std::vector<GroupSummary> groups(plan.settingCount() * plan.players.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        groups[i].setting = i / plan.players.size();
        groups[i].player = uint32_t(i % plan.players.size());
    }
    for (const RoundRecord& row : results.rows) {
        LabTask task = plan.task(row.task);
        GroupSummary& group = groups[task.setting * plan.players.size() + task.player];
        if (row.missing) {
            ++group.missing;
            continue;
        }
        double seconds = double(row.survivalMs) / 1000;
        group.survival.push_back(seconds);
        if (row.cause != LossCause::Cap) group.deaths.push_back(seconds);
        group.coins += row.coins;
        ++group.causes[int(row.cause)];
    }
    for (GroupSummary& group : groups) {
        std::sort(group.survival.begin(), group.survival.end());
        std::sort(group.deaths.begin(), group.deaths.end());
    }
    return groups;
}

std::string reportText(const LabResults& results, const std::vector<GroupSummary>& groups,
                       const RunCost& cost) {
    const LabPlan& plan = results.plan;
    if (groups.size() == 1) return singleReport(results, groups[0], cost);
    std::string text = std::to_string(plan.rounds) + " rounds per setting and player, seed " +
                       std::to_string(plan.seed) + ", rounds capped at " +
                       formatNumber(plan.roundCap) + " s";
    if (plan.shard.count > 1)
        text += ", slice " + std::to_string(plan.shard.index) + " of " +
                std::to_string(plan.shard.count);
    text.append("\n").append(table(results, groups));
    if (cost.wallSeconds > 0) {
        char line[160];
        double played = double(cost.frames) / 60;
        std::snprintf(line, sizeof line,
                      "wall time: %.1f s for %.0f s of frames (%.0fx real time)\n",
                      cost.wallSeconds, played, played / cost.wallSeconds);
        text += line;
    }
    return text;
}
