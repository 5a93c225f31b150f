// The desktop game services' two screens: a leaderboard's best scores and the achievements
// with their progress.
#include "engine/core/log.h"
#include "kit/desktop/achievement_table.h"
#include "kit/desktop/desktop_game_services.h"
#include "kit/desktop/list_overlay.h"

namespace kit::desktop {

namespace {
constexpr size_t kShownScores = 10;

std::string achievementLine(const AchievementInfo& info, const AchievementState& state) {
    std::string line = (state.unlocked ? "[x] " : "[ ] ") + info.title;
    if (info.stepsToUnlock > 0 && !state.unlocked)
        line += "  " + std::to_string(int64_t(state.steps)) + "/" +
                std::to_string(int64_t(info.stepsToUnlock));
    return line;
}
}  // namespace

void DesktopGameServices::showLeaderboard(const std::string& leaderboard) {
    if (!acceptsProgress("leaderboard screen")) return;
    std::vector<std::string> lines;
    int rank = 1;
    for (int64_t score : record().topScores(leaderboard, kShownScores))
        lines.push_back(std::to_string(rank++) + ".  " + formatScore(score));
    if (lines.empty()) lines.push_back("No scores yet");
    auto* screen = ListOverlay::create(
        "Leaderboard: " + leaderboard, lines, later_.guarded([this, leaderboard] {
            tellListener([=](GameServicesListener& l) { l.onLeaderboardClosed(leaderboard); });
        }));
    screen->addToRunningScene();
}

void DesktopGameServices::showAchievements() {
    if (!acceptsProgress("achievements screen")) return;
    std::vector<std::string> lines;
    const auto& states = record().achievements();
    for (const AchievementInfo& info : achievementTable()) {
        auto found = states.find(info.id);
        lines.push_back(
            achievementLine(info, found != states.end() ? found->second : AchievementState{}));
    }
    auto* screen = ListOverlay::create("Achievements", lines, later_.guarded([this] {
        tellListener([](GameServicesListener& l) { l.onAchievementsClosed(); });
    }));
    screen->addToRunningScene();
}

}  // namespace kit::desktop
