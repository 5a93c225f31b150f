// rounds.csv and sweep.txt, written and read back.
#include "app/lab/lab_results.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
constexpr const char* kManifestTitle =
    "# tindra balance lab: the sweep these results belong to (tindra --merge reads it)";
constexpr const char* kCauses[] = {"slip", "outrun", "cap"};
constexpr const char* kMissing = "missing";

// The columns that say which round a row is: setting, its values, player, round, seed.
std::string rowIdentity(const LabPlan& plan, uint64_t index) {
    LabTask task = plan.task(index);
    std::string text = plan.settingLabel(task.setting);
    for (float value : plan.settingValues(task.setting))
        text.append(",").append(formatNumber(value));
    text += "," + plan.players[task.player].name + "," + std::to_string(task.round + 1) + "," +
            std::to_string(roundSeed(plan.seed, task.round)) + ",";
    return text;
}

std::string header(const LabPlan& plan) {
    std::string text = "setting";
    for (const SweepAxis& axis : plan.axes)
        text += "," + axis.name;
    return text + ",player,round,seed,survival_s,coins,bonuses,cause";
}

bool parseWhole(const std::string& text, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// "38.217" into 38217.
bool parseMilliseconds(const std::string& text, int64_t& ms) {
    size_t dot = text.find('.');
    int64_t whole = 0, fraction = 0;
    return dot != text.npos && text.size() - dot == 4 && parseWhole(text.substr(0, dot), whole) &&
           parseWhole(text.substr(dot + 1), fraction) && (ms = whole * 1000 + fraction, true);
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma - start));
        if (comma == text.npos) return fields;
        start = comma + 1;
    }
}

// The measured columns of a row: survival_s,coins,bonuses,cause.
bool parseMeasures(const std::string& text, RoundRecord& record) {
    std::vector<std::string> fields = splitCommas(text);
    if (fields.size() != 4) return false;
    if (fields[3] == kMissing) {
        record.missing = true;
        return fields[0].empty() && fields[1].empty() && fields[2].empty();
    }
    for (int i = 0; i < 3; ++i)
        if (fields[3] == kCauses[i]) record.cause = LossCause(i);
    return (fields[3] == causeName(record.cause)) &&
           parseMilliseconds(fields[0], record.survivalMs) && parseWhole(fields[1], record.coins) &&
           parseWhole(fields[2], record.bonuses);
}

std::string shortened(const std::string& text) {
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// One "key value" line of the manifest into the plan.
std::string readManifestLine(const std::string& key, const std::string& value, LabPlan& plan,
                             bool& sharded) {
    unsigned long long number = 0;
    char end = 0;
    if (key == "rounds") {
        if (std::sscanf(value.c_str(), "%llu%c", &number, &end) != 1 || number < 1 ||
            number > kMostRounds)
            return "rounds wants 1 to " + std::to_string(kMostRounds);
        plan.rounds = number;
    } else if (key == "seed") {
        if (std::sscanf(value.c_str(), "%llu%c", &number, &end) != 1 || number > UINT32_MAX)
            return "seed wants a whole number";
        plan.seed = uint32_t(number);
    } else if (key == "size") {
        int width = 0, height = 0;
        if (std::sscanf(value.c_str(), "%dx%d%c", &width, &height, &end) != 2 || width < 16 ||
            height < 16 || width > 8192 || height > 8192)
            return "size wants WIDTHxHEIGHT";
        plan.frameSize = engine::Size(float(width), float(height));
    } else if (key == "round-cap") {
        float cap = 0;
        if (std::sscanf(value.c_str(), "%f%c", &cap, &end) != 1 || !(cap >= kLeastRoundCap) ||
            cap > kMostRoundCap)
            return "round-cap wants seconds";
        plan.roundCap = cap;
    } else if (key == "sweep") {
        SweepAxis axis;
        if (std::string error = parseSweepAxis(value, axis); !error.empty()) return error;
        plan.axes.push_back(axis);
    } else if (key == "player") {
        FingerProfile player;
        char name[64] = {};
        PlayerHand& hand = player.hand;
        if (std::sscanf(value.c_str(), "%63s %f %f %f %f%c", name, &hand.reaction, &hand.tremor,
                        &hand.slipRate, &hand.topSpeed, &end) != 5)
            return "player wants NAME REACTION TREMOR SLIPS TOP-SPEED";
        player.name = name;
        plan.players.push_back(player);
    } else if (key == "shard") {
        if (std::string error = parseShard(value, plan.shard); !error.empty()) return error;
        sharded = true;
    } else {
        return "unknown entry \"" + key + "\"";
    }
    return {};
}
}  // namespace

const char* causeName(LossCause cause) {
    return kCauses[int(cause)];
}

RoundRecord recordOf(uint64_t task, const std::optional<RoundResult>& round) {
    RoundRecord record;
    record.task = task;
    record.missing = !round;
    if (!round) return record;
    record.survivalMs = std::llround(double(round->survival) * 1000);
    record.coins = round->coins;
    record.bonuses = round->bonuses;
    record.cause = round->cause;
    return record;
}

std::vector<uint64_t> csvOrder(const LabPlan& plan) {
    std::vector<uint64_t> order;
    for (uint64_t setting = 0; setting < plan.settingCount(); ++setting)
        for (uint32_t player = 0; player < plan.players.size(); ++player)
            for (uint64_t round = 0; round < plan.rounds; ++round) {
                uint64_t index = plan.taskIndex({setting, player, round});
                if (plan.inShard(index)) order.push_back(index);
            }
    return order;
}

std::string csvText(const LabResults& results) {
    std::string text = header(results.plan) + "\n";
    char measures[96];
    for (const RoundRecord& row : results.rows) {
        text += rowIdentity(results.plan, row.task);
        if (row.missing) {
            text += std::string(",,,") + kMissing + "\n";
            continue;
        }
        std::snprintf(measures, sizeof measures, "%lld.%03lld,%lld,%lld,%s\n",
                      (long long)(row.survivalMs / 1000), (long long)(row.survivalMs % 1000),
                      (long long)row.coins, (long long)row.bonuses, causeName(row.cause));
        text += measures;
    }
    return text;
}

std::string manifestText(const LabPlan& plan) {
    std::ostringstream text;
    text << kManifestTitle << "\n";
    text << "rounds " << plan.rounds << "\nseed " << plan.seed << "\n";
    text << "size " << int(plan.frameSize.width) << "x" << int(plan.frameSize.height) << "\n";
    text << "round-cap " << formatNumber(plan.roundCap) << "\n";
    for (const SweepAxis& axis : plan.axes)
        text << "sweep " << axis.name << "=" << axis.range << "\n";
    for (const FingerProfile& player : plan.players)
        text << "player " << player.name << " " << formatNumber(player.hand.reaction) << " "
             << formatNumber(player.hand.tremor) << " " << formatNumber(player.hand.slipRate) << " "
             << formatNumber(player.hand.topSpeed) << "\n";
    text << "shard " << plan.shard.index << "/" << plan.shard.count << "\n";
    return text.str();
}

std::string readManifest(const std::string& path, LabPlan& plan) {
    std::ifstream file(path);
    if (!file) return path + ": cannot be read (is this a folder of balance results?)";
    plan = LabPlan{};
    plan.rounds = 0;
    bool sharded = false;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        std::string key = line.substr(0, space);
        std::string value = space == line.npos ? "" : line.substr(space + 1);
        std::string error = readManifestLine(key, value, plan, sharded);
        if (!error.empty()) return path + " line " + std::to_string(number) + ": " + error;
    }
    if (plan.rounds == 0 || plan.players.empty() || !sharded)
        return path + ": rounds, player and shard entries are needed";
    if (std::string error = checkPlan(plan); !error.empty()) return path + ": " + error;
    return {};
}

std::string readCsv(const std::string& path, LabResults& results) {
    const LabPlan& plan = results.plan;
    std::ifstream file(path);
    if (!file) return path + ": cannot be read";
    std::string line;
    if (!std::getline(file, line) || line != header(plan))
        return path + " line 1: the header does not match the sweep in sweep.txt";
    std::vector<uint64_t> order = csvOrder(plan);
    results.rows.clear();
    results.rows.reserve(order.size());
    for (size_t i = 0; std::getline(file, line); ++i) {
        std::string where = path + " line " + std::to_string(i + 2) + ": ";
        if (i >= order.size()) return where + "more rows than the sweep's slice holds";
        std::string identity = rowIdentity(plan, order[i]);
        if (line.compare(0, identity.size(), identity) != 0)
            return where + "expected the round \"" + shortened(identity) + "\", found \"" +
                   shortened(line) + "\"";
        RoundRecord record;
        record.task = order[i];
        if (!parseMeasures(line.substr(identity.size()), record))
            return where + "survival_s,coins,bonuses,cause are not numbers and a cause";
        results.rows.push_back(record);
    }
    if (results.rows.size() != order.size())
        return path + ": " + std::to_string(results.rows.size()) + " rows where the slice holds " +
               std::to_string(order.size());
    return {};
}
