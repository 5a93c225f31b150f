// The desktop services record and its JSON file:
//   {"leaderboards": {"best_time": [{"score": 12346, "time": 1700000000}, ...]},
//    "achievements": {"1min": {"unlocked": true, "steps": 0}, ...}}
// A leaderboard keeps the scores of the last week (for the day and week flags) and the ten
// best of all time, so the file stays small.
#include "kit/desktop/services_record.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace kit::desktop {

namespace {
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kWeek = 7 * kDay;
constexpr size_t kKeptBest = 10;

using nlohmann::json;

int64_t integerOr(const json& object, const char* key, int64_t fallback) {
    auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : fallback;
}
}  // namespace

ServicesRecord::ServicesRecord(std::string path) : path_(std::move(path)) { load(); }

void ServicesRecord::load() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path_)) return;
    std::optional<std::string> text = files->getStringFromFile(path_);
    json document = json::parse(text.value_or(""), nullptr, false);
    if (!document.is_object()) {
        engine::log("game services: %s is not a services record; starting afresh", path_.c_str());
        return;
    }
    const json& boards = document.value("leaderboards", json::object());
    for (auto board = boards.begin(); boards.is_object() && board != boards.end(); ++board) {
        if (!board->is_array()) continue;
        for (const json& entry : *board)
            if (entry.is_object() && entry.contains("score"))
                leaderboards_[board.key()].push_back(
                    {integerOr(entry, "score", 0), integerOr(entry, "time", 0)});
    }
    const json& achieved = document.value("achievements", json::object());
    for (auto item = achieved.begin(); achieved.is_object() && item != achieved.end(); ++item) {
        if (!item->is_object()) continue;
        AchievementState& state = achievements_[item.key()];
        auto unlocked = item->find("unlocked");
        auto steps = item->find("steps");
        state.unlocked = unlocked != item->end() && unlocked->is_boolean() && unlocked->get<bool>();
        state.steps = steps != item->end() && steps->is_number() ? steps->get<double>() : 0;
    }
}

ScoreFlags ServicesRecord::addScore(const std::string& leaderboard, int64_t score, int64_t now) {
    std::vector<Entry>& entries = leaderboards_[leaderboard];
    ScoreFlags flags{true, true, true};
    for (const Entry& entry : entries) {
        if (entry.score < score) continue;
        flags.allTimeBest = false;
        if (now - entry.time < kWeek) flags.weekBest = false;
        if (now - entry.time < kDay) flags.todayBest = false;
    }
    entries.push_back({score, now});
    prune(entries, now);
    return flags;
}

void ServicesRecord::prune(std::vector<Entry>& entries, int64_t now) const {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    size_t rank = 0;
    std::erase_if(entries, [&](const Entry& entry) {
        return rank++ >= kKeptBest && now - entry.time >= kWeek;
    });
}

std::vector<int64_t> ServicesRecord::topScores(const std::string& leaderboard,
                                               size_t count) const {
    std::vector<int64_t> scores;
    auto found = leaderboards_.find(leaderboard);
    if (found == leaderboards_.end()) return scores;
    for (const Entry& entry : found->second) {
        if (scores.size() == count) break;
        scores.push_back(entry.score);
    }
    return scores;
}

bool ServicesRecord::unlock(const std::string& id) {
    AchievementState& state = achievements_[id];
    return !std::exchange(state.unlocked, true);
}

bool ServicesRecord::increment(const std::string& id, double steps, double stepsToUnlock) {
    AchievementState& state = achievements_[id];
    state.steps += steps;
    if (state.unlocked || stepsToUnlock <= 0 || state.steps < stepsToUnlock) return false;
    state.unlocked = true;
    return true;
}

bool ServicesRecord::save() const {
    json boards = json::object();
    for (const auto& [name, entries] : leaderboards_) {
        json list = json::array();
        for (const Entry& entry : entries) list.push_back({{"score", entry.score}, {"time", entry.time}});
        boards[name] = std::move(list);
    }
    json achieved = json::object();
    for (const auto& [id, state] : achievements_)
        achieved[id] = {{"unlocked", state.unlocked}, {"steps", state.steps}};
    json document = {{"leaderboards", std::move(boards)}, {"achievements", std::move(achieved)}};
    return engine::FileUtils::getInstance()->writeStringToFile(document.dump(2) + "\n", path_);
}

}  // namespace kit::desktop
