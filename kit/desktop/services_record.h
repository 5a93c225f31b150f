// What the desktop game services remember between runs: the scores of each leaderboard and
// the progress of each achievement, kept in a JSON file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kit::desktop {

struct ScoreFlags {
    bool todayBest = false;  // better than every score of the last 24 hours
    bool weekBest = false;   // ... of the last 7 days
    bool allTimeBest = false;
};

struct AchievementState {
    bool unlocked = false;
    double steps = 0;
};

class ServicesRecord {
public:
    // Reads the file; a missing one gives an empty record, a malformed one too (with one
    // log line naming it).
    explicit ServicesRecord(std::string path);

    // Adds a score made at `now` (seconds since the epoch) and says what it beat.
    ScoreFlags addScore(const std::string& leaderboard, int64_t score, int64_t now);
    // The best scores, best first.
    std::vector<int64_t> topScores(const std::string& leaderboard, size_t count) const;

    // True when the achievement was not unlocked before.
    bool unlock(const std::string& id);
    // Adds steps; reaching `stepsToUnlock` (when above 0) unlocks it. True when that
    // happened now.
    bool increment(const std::string& id, double steps, double stepsToUnlock);
    const std::map<std::string, AchievementState>& achievements() const { return achievements_; }

    // Writes the whole record; false (and one log line) when it cannot be written.
    bool save() const;
    const std::string& path() const { return path_; }

private:
    struct Entry {
        int64_t score;
        int64_t time;
    };
    void load();
    void prune(std::vector<Entry>& entries, int64_t now) const;

    std::string path_;
    std::map<std::string, std::vector<Entry>> leaderboards_;
    std::map<std::string, AchievementState> achievements_;
};

}  // namespace kit::desktop
