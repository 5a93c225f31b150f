// The desktop achievement table: the time achievements, the two tricks and the totals
// (counted in minutes of play).
#include "kit/desktop/achievement_table.h"

namespace kit::desktop {

const std::vector<AchievementInfo>& achievementTable() {
    static const std::vector<AchievementInfo> table = {
        {"1min", "Hold on for a minute", 0},
        {"5min", "Hold on for five minutes", 0},
        {"10min", "Hold on for ten minutes", 0},
        {"1h", "Hold on for an hour", 0},
        {"24h", "Hold on for a whole day", 0},
        {"catch", "Catch a flying coin", 0},
        {"frozenmagnet", "Freeze and magnet at once", 0},
        {"total1h", "Play for an hour in all", 60},
        {"total5h", "Play for five hours in all", 300},
        {"total24h", "Play for a day in all", 1440},
    };
    return table;
}

const AchievementInfo* findAchievement(const std::string& id) {
    for (const AchievementInfo& info : achievementTable())
        if (info.id == id) return &info;
    return nullptr;
}

}  // namespace kit::desktop
