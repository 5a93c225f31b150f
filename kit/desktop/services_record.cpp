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

// The member of an object when it has the wanted kind, else null.
const json* member(const json& object, const char* key, bool (json::*isKind)() const noexcept) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found != object.end() && ((*found).*isKind)() ? &*found : nullptr;
}
}  // namespace

ServicesRecord::ServicesRecord(std::string path) : path_(std::move(path)) {
    load();
}

void ServicesRecord::load() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path_)) return;
    std::optional<std::string> text = files->getStringFromFile(path_);
    json document = json::parse(text.value_or(""), nullptr, false);
    if (!document.is_object()) {
        engine::log("game services: %s is not a services record; starting afresh", path_.c_str());
        return;
    }
    if (const json* boards = member(document, "leaderboards", &json::is_object))
        for (const auto& [name, entries] : boards->items())
            for (const json& entry : entries.is_array() ? entries : json::array())
                if (const json* score = member(entry, "score", &json::is_number_integer)) {
                    const json* time = member(entry, "time", &json::is_number_integer);
                    leaderboards_[name].push_back(
                        {score->get<int64_t>(), time ? time->get<int64_t>() : 0});
                }
    if (const json* achieved = member(document, "achievements", &json::is_object))
        for (const auto& [id, item] : achieved->items()) {
            if (!item.is_object()) continue;
            const json* unlocked = member(item, "unlocked", &json::is_boolean);
            const json* steps = member(item, "steps", &json::is_number);
            achievements_[id] = {unlocked && unlocked->get<bool>(),
                                 steps ? steps->get<double>() : 0};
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

std::vector<int64_t> ServicesRecord::topScores(const std::string& leaderboard, size_t count) const {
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
        for (const Entry& entry : entries)
            list.push_back({{"score", entry.score}, {"time", entry.time}});
        boards[name] = std::move(list);
    }
    json achieved = json::object();
    for (const auto& [id, state] : achievements_)
        achieved[id] = {{"unlocked", state.unlocked}, {"steps", state.steps}};
    json document = {{"leaderboards", std::move(boards)}, {"achievements", std::move(achieved)}};
    return engine::FileUtils::getInstance()->writeStringToFile(document.dump(2) + "\n", path_);
}

}  // namespace kit::desktop
