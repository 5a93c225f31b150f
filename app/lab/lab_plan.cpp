// The plan of a sweep: parsing its parts, numbering its rounds, slicing it into shards.
#include "app/lab/lab_plan.h"

#include <strings.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scene/hello_world.h"

namespace {
constexpr const char* kReaction = "reaction";

bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) && *end == '\0' &&
           std::isfinite(value);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A known name spelt in another case, for the error line.
std::string spellingOf(const std::string& name) {
    for (const std::string& known : sweepableNames())
        if (strcasecmp(known.c_str(), name.c_str()) == 0) return known;
    return {};
}

std::string unknownName(const std::string& name) {
    std::string meant = spellingOf(name);
    return "--sweep: unknown tuning value \"" + name + "\"" +
           (meant.empty() ? "" : " (did you mean " + meant + "?)") + "; choose from " +
           joined(sweepableNames());
}

// The slider's range of a panel row, or the reaction time's.
void rangeOf(int row, float& low, float& high) {
    if (row < 0) {
        low = 0;
        high = kMostReaction;
        return;
    }
    const HelloWorld::TuningRow& tuning = HelloWorld::tuningRows()[size_t(row)];
    low = tuning.minimum;
    high = tuning.maximum;
}

// FROM:TO:STEP, or one VALUE, into the values of the range.
std::string parseRange(const std::string& what, const std::string& range,
                       std::vector<float>& values) {
    const std::string form = "--sweep " + what + ": ";
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t colon = range.find(':', start);
        parts.push_back(range.substr(start, colon - start));
        if (colon == range.npos) break;
        start = colon + 1;
    }
    double from = 0, to = 0, step = 1;
    bool one = parts.size() == 1 && parseNumber(parts[0], from);
    bool three = parts.size() == 3 && parseNumber(parts[0], from) && parseNumber(parts[1], to) &&
                 parseNumber(parts[2], step);
    if (!one && !three)
        return form + "wants NAME=FROM:TO:STEP (or NAME=VALUE), e.g. touchDelay=0.15:0.35:0.05";
    if (one) to = from;
    if (step <= 0) return form + "STEP must be above 0";
    if (from > to) return form + "FROM must not be above TO";
    double count = std::floor((to - from) / step + 1e-9) + 1;
    if (count > double(kMostAxisValues))
        return form + "gives " + formatNumber(count) + " values; at most " +
               std::to_string(kMostAxisValues) + " per swept name";
    values.clear();
    for (int i = 0; i < int(count); ++i)
        values.push_back(std::strtof(formatNumber(from + i * step).c_str(), nullptr));
    return {};
}
}  // namespace

std::string formatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::vector<std::string> sweepableNames() {
    std::vector<std::string> names;
    for (const HelloWorld::TuningRow& row : HelloWorld::tuningRows())
        names.push_back(row.name);
    names.push_back(kReaction);
    return names;
}

const std::vector<FingerProfile>& fingerProfiles() {
    // Reaction in seconds, tremor in points, slips as a multiple of the average hand's,
    // top speed in points per second.
    static const std::vector<FingerProfile> profiles{
        {"careful", {0.26f, 2, 0.5f, 2000}},
        {"average", PlayerHand{}},
        {"careless", {0.38f, 8, 2, 1200}},
    };
    return profiles;
}

const FingerProfile& averageFinger() {
    return fingerProfiles()[1];
}

std::string parseSweepAxis(const std::string& text, SweepAxis& axis) {
    size_t equals = text.find('=');
    if (equals == text.npos)
        return "--sweep wants NAME=FROM:TO:STEP, e.g. touchDelay=0.15:0.35:0.05; NAME is one of " +
               joined(sweepableNames());
    axis.name = text.substr(0, equals);
    axis.range = text.substr(equals + 1);
    axis.row = -1;
    const auto& rows = HelloWorld::tuningRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (axis.name == rows[i].name) axis.row = int(i);
    if (axis.row < 0 && axis.name != kReaction) return unknownName(axis.name);
    if (std::string error = parseRange(text, axis.range, axis.values); !error.empty()) return error;
    float low = 0, high = 0;
    rangeOf(axis.row, low, high);
    for (float value : axis.values) {
        if (value >= low && value <= high) continue;
        return "--sweep " + text + ": " + formatNumber(value) + " is outside the range of " +
               axis.name + ", " + formatNumber(low) + " to " + formatNumber(high);
    }
    return {};
}

std::string parsePlayers(const std::string& list, std::vector<FingerProfile>& players) {
    std::vector<std::string> known;
    for (const FingerProfile& profile : fingerProfiles())
        known.push_back(profile.name);
    const std::string choices = "; choose from " + joined(known) + ", or all";
    players.clear();
    if (list == "all") {
        players = fingerProfiles();
        return {};
    }
    for (size_t start = 0; start <= list.size();) {
        size_t comma = std::min(list.find(',', start), list.size());
        std::string name = list.substr(start, comma - start);
        start = comma + 1;
        const FingerProfile* found = nullptr;
        for (const FingerProfile& profile : fingerProfiles())
            if (profile.name == name) found = &profile;
        if (!found) return "--players: unknown player \"" + name + "\"" + choices;
        for (const FingerProfile& player : players)
            if (player.name == name) return "--players names " + name + " twice" + choices;
        players.push_back(*found);
    }
    return {};
}

std::string parseShard(const std::string& text, Shard& shard) {
    unsigned long long index = 0, count = 0;
    char end = 0;
    bool digits = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
    if (!digits || std::sscanf(text.c_str(), "%llu/%llu%c", &index, &count, &end) != 2 ||
        count < 1 || count > kMostSweepRounds || index < 1 || index > count)
        return "--shard wants K/N with 1 <= K <= N (at most " + std::to_string(kMostSweepRounds) +
               "), e.g. 2/8";
    shard = {index, count};
    return {};
}

std::string checkPlan(const LabPlan& plan) {
    for (size_t i = 0; i < plan.axes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (plan.axes[i].name == plan.axes[j].name)
                return "--sweep names " + plan.axes[i].name + " twice; sweep each value once";
    long double total = (long double)plan.rounds * plan.players.size();
    for (const SweepAxis& axis : plan.axes)
        total *= axis.values.size();
    if (total > kMostSweepRounds)
        return "the sweep asks for " + formatNumber(double(total)) + " rounds; at most " +
               std::to_string(kMostSweepRounds) + " in one sweep (fewer ROUNDS or values)";
    return {};
}

uint64_t LabPlan::settingCount() const {
    uint64_t count = 1;
    for (const SweepAxis& axis : axes)
        count *= axis.values.size();
    return count;
}

uint64_t LabPlan::taskCount() const {
    return rounds * settingCount() * players.size();
}

uint64_t LabPlan::taskIndex(const LabTask& task) const {
    return (task.round * settingCount() + task.setting) * players.size() + task.player;
}

LabTask LabPlan::task(uint64_t index) const {
    LabTask task;
    task.player = uint32_t(index % players.size());
    index /= players.size();
    task.setting = index % settingCount();
    task.round = index / settingCount();
    return task;
}

std::vector<uint64_t> LabPlan::shardTasks() const {
    std::vector<uint64_t> tasks;
    for (uint64_t index = shard.index - 1; index < taskCount(); index += shard.count)
        tasks.push_back(index);
    return tasks;
}

std::vector<float> LabPlan::settingValues(uint64_t setting) const {
    std::vector<float> values(axes.size());
    for (size_t i = axes.size(); i-- > 0;) {
        values[i] = axes[i].values[setting % axes[i].values.size()];
        setting /= axes[i].values.size();
    }
    return values;
}

std::string LabPlan::settingLabel(uint64_t setting) const {
    if (axes.empty()) return "default";
    std::vector<float> values = settingValues(setting);
    std::string label;
    for (size_t i = 0; i < axes.size(); ++i)
        label += (i ? " " : "") + axes[i].name + "=" + formatNumber(values[i]);
    return label;
}

RoundSetup LabPlan::roundSetup(const LabTask& task) const {
    RoundSetup setup;
    setup.hand = players[task.player].hand;
    std::vector<float> values = settingValues(task.setting);
    for (size_t i = 0; i < axes.size(); ++i) {
        if (axes[i].row < 0) {
            setup.hand.reaction = values[i];
        } else {
            setup.tuning.emplace_back(axes[i].row, values[i]);
        }
    }
    setup.seed = roundSeed(seed, task.round);
    return setup;
}

bool LabPlan::sameSweep(const LabPlan& other) const {
    if (axes.size() != other.axes.size()) return false;
    for (size_t i = 0; i < axes.size(); ++i)
        if (axes[i].name != other.axes[i].name || axes[i].values != other.axes[i].values)
            return false;
    return rounds == other.rounds && seed == other.seed && players == other.players &&
           shard.count == other.shard.count && frameSize.width == other.frameSize.width &&
           frameSize.height == other.frameSize.height && roundCap == other.roundCap;
}
