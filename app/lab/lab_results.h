// The results of a sweep (or of one slice of it) and their files: rounds.csv with one row per
// round, and sweep.txt, the plan they belong to, which `tindra --merge` reads back.
//
// Every number is kept exact (survival in whole milliseconds), so results read back from the
// files are the results that were written: a merge of slices gives the files one run gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/round_player.h"
#include "app/lab/lab_plan.h"

struct RoundRecord {
    uint64_t task = 0;
    bool missing = false;  // its workers died; nothing else is known
    int64_t survivalMs = 0;
    int64_t coins = 0;
    int64_t bonuses = 0;
    LossCause cause = LossCause::Outrun;

    bool operator==(const RoundRecord&) const = default;
};

struct LabResults {
    LabPlan plan;
    std::vector<RoundRecord> rows;  // in csvOrder(plan)
};

RoundRecord recordOf(uint64_t task, const std::optional<RoundResult>& round);
// The plan's tasks in the CSV's order: setting by setting, player by player, round by round.
std::vector<uint64_t> csvOrder(const LabPlan& plan);

std::string csvText(const LabResults& results);
std::string manifestText(const LabPlan& plan);

// Reading back; each returns "" or one line naming the file, the line and the problem.
std::string readManifest(const std::string& path, LabPlan& plan);
// The rows of `results.plan`'s slice; each must be the round the plan puts in its place.
std::string readCsv(const std::string& path, LabResults& results);

const char* causeName(LossCause cause);
