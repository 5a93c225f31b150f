// DesktopGameServices: sign-in, progress kept in the services record, answers a frame later.
#include "kit/desktop/desktop_game_services.h"

#include <cstdio>
#include <ctime>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "kit/desktop/achievement_table.h"

namespace kit::desktop {

DesktopGameServices::DesktopGameServices(std::string recordPath)
    : recordPath_(std::move(recordPath)) {}

ServicesRecord& DesktopGameServices::record() {
    if (!record_) {
        if (recordPath_.empty())
            recordPath_ =
                engine::FileUtils::getInstance()->getWritablePath() + "game_services.json";
        record_ = std::make_unique<ServicesRecord>(recordPath_);
    }
    return *record_;
}

void DesktopGameServices::initialise() {
    record();
}

void DesktopGameServices::signIn() {
    later_.after(0, [this] {
        signedIn_ = true;
        engine::log("services kit: signed in to the local game services");
        if (listener_) listener_->onConnectionStatusChanged(kConnected);
    });
}

void DesktopGameServices::tellListener(std::function<void(GameServicesListener&)> call) {
    later_.after(0, [this, call = std::move(call)] {
        if (listener_) call(*listener_);
    });
}

bool DesktopGameServices::acceptsProgress(const char* what) {
    if (!signedIn_) engine::log("services kit: not signed in, %s ignored", what);
    return signedIn_;
}

void DesktopGameServices::submitScore(const std::string& leaderboard, int64_t score) {
    if (!acceptsProgress("score")) return;
    ScoreFlags flags = record().addScore(leaderboard, score, std::time(nullptr));
    record().save();
    tellListener([=](GameServicesListener& listener) {
        listener.onScoreSubmitted(leaderboard, score, flags.todayBest, flags.weekBest,
                                  flags.allTimeBest);
    });
}

void DesktopGameServices::unlock(const std::string& achievement) {
    if (!acceptsProgress("achievement")) return;
    bool newly = record().unlock(achievement);
    record().save();
    tellListener([=](GameServicesListener& listener) {
        listener.onAchievementUnlocked(achievement, newly);
    });
}

void DesktopGameServices::increment(const std::string& achievement, double steps) {
    if (!acceptsProgress("achievement")) return;
    const AchievementInfo* info = findAchievement(achievement);
    bool unlockedNow = record().increment(achievement, steps, info ? info->stepsToUnlock : 0);
    double total = record().achievements().at(achievement).steps;
    record().save();
    tellListener([=](GameServicesListener& listener) {
        if (unlockedNow)
            listener.onIncrementalAchievementUnlocked(achievement);
        else
            listener.onIncrementalAchievementStep(achievement, total);
    });
}

std::string formatScore(int64_t milliseconds) {
    int64_t hundredths = milliseconds / 10;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", (long long)(hundredths / 6000),
                  (long long)(hundredths / 100 % 60), (long long)(hundredths % 100));
    return text;
}

}  // namespace kit::desktop
