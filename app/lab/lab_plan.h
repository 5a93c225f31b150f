// The balance lab's plan: which tuning values a sweep varies and over which values, which
// fingers play, how many rounds each, and which slice of the sweep this process plays.
//
// The sweep's rounds are numbered round by round: task (round r, setting s, player p) is
// (r * settings + s) * players + p. Workers take tasks in that order, so every setting
// advances at the same pace, and shard K of N holds the tasks whose number leaves K - 1
// divided by N: each slice is a fair sample of the whole sweep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/game/round_player.h"
#include "engine/core/geometry.h"

// One swept value: a tuning value of the developer panel by its own name, or the finger's
// reaction time.
struct SweepAxis {
    std::string name;
    int row = -1;       // its row of the developer panel; -1 for the finger's reaction
    std::string range;  // as given: FROM:TO:STEP
    std::vector<float> values;
};

// A kind of player, by name and hand.
struct FingerProfile {
    std::string name;
    PlayerHand hand;

    bool operator==(const FingerProfile&) const = default;
};

struct Shard {
    uint64_t index = 1, count = 1;  // K of N, from 1
    bool operator==(const Shard&) const = default;
};

struct LabTask {
    uint64_t setting = 0;
    uint32_t player = 0;
    uint64_t round = 0;
};

inline constexpr uint64_t kMostRounds = 1000000;        // per setting and player
inline constexpr uint64_t kMostSweepRounds = 10000000;  // in the whole sweep
inline constexpr size_t kMostAxisValues = 1000;
inline constexpr float kLeastRoundCap = 1, kMostRoundCap = 86400;
inline constexpr float kMostReaction = 1;  // seconds; a second late, no finger holds an egg

struct LabPlan {
    uint64_t rounds = 0;
    uint32_t seed = 1;
    std::vector<SweepAxis> axes;
    std::vector<FingerProfile> players;
    Shard shard;
    engine::Size frameSize{562, 1000};
    float roundCap = 600;

    uint64_t settingCount() const;
    uint64_t taskCount() const;
    uint64_t taskIndex(const LabTask& task) const;
    LabTask task(uint64_t index) const;
    bool inShard(uint64_t index) const { return index % shard.count == shard.index - 1; }
    // This process's tasks, in the order workers take them.
    std::vector<uint64_t> shardTasks() const;

    // The value of each axis in a setting, in axis order.
    std::vector<float> settingValues(uint64_t setting) const;
    // "touchDelay=0.25 reaction=0.1", or "default" when nothing is swept.
    std::string settingLabel(uint64_t setting) const;
    RoundSetup roundSetup(const LabTask& task) const;

    // Equal but for the shard: two slices of one sweep.
    bool sameSweep(const LabPlan& other) const;
};

// Each parser returns "" when the text is good, else one line naming the problem and the
// valid choices.
std::string parseSweepAxis(const std::string& text, SweepAxis& axis);
std::string parsePlayers(const std::string& list, std::vector<FingerProfile>& players);
std::string parseShard(const std::string& text, Shard& shard);
// Checks what parsing each part cannot: no name swept twice, the size of the whole sweep.
std::string checkPlan(const LabPlan& plan);

// The fingers --players can name, careful first.
const std::vector<FingerProfile>& fingerProfiles();
// The one that plays when --players names none.
const FingerProfile& averageFinger();
// Every name --sweep knows: the ten tuning values, then "reaction".
std::vector<std::string> sweepableNames();
// A number as the lab writes it: at most six significant digits, no trailing zeros.
std::string formatNumber(double value);
