// The achievements the desktop game services know, as a store's console would list them:
// a title for the screen and, for incremental ones, the steps that unlock them.
#pragma once

#include <string>
#include <vector>

namespace kit::desktop {

struct AchievementInfo {
    std::string id;
    std::string title;
    double stepsToUnlock;  // 0 for an achievement that is unlocked at once
};

const std::vector<AchievementInfo>& achievementTable();
// The entry of the id, or null for an id the table does not know.
const AchievementInfo* findAchievement(const std::string& id);

}  // namespace kit::desktop
