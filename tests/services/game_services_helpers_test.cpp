// Score reporting rounds to whole milliseconds with halves away from zero; the sign-in flag
// lives in the user defaults.
#include "services/game_services_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/user_default.h"
#include "kit/recording_kit.h"
#include "tests/support/temp_writable_folder.h"

namespace {

TEST(ReportScore, SubmitsWholeMillisecondsToTheBestTimeLeaderboard) {
    const std::pair<float, const char*> cases[] = {
        {12.3456f, "games.submitScore(best_time, 12346)"},
        {0.0005f, "games.submitScore(best_time, 1)"},  // a half rounds up
        {83.456f, "games.submitScore(best_time, 83456)"},
        {59.9f, "games.submitScore(best_time, 59900)"},
        {0.0004f, "games.submitScore(best_time, 0)"},
        {86400.0f, "games.submitScore(best_time, 86400000)"},
        {-0.0005f, "games.submitScore(best_time, -1)"},  // away from zero, also below it
    };
    for (const auto& [seconds, call] : cases) {
        kit::RecordingKit& services = kit::RecordingKit::install();
        reportScore(seconds);
        EXPECT_EQ(services.calls(), std::vector<std::string>{call}) << seconds;
    }
    kit::install(nullptr);
}

TEST(ReportScore, ANumberThatIsNoTimeIsNotSubmitted) {
    kit::RecordingKit& services = kit::RecordingKit::install();
    reportScore(std::numeric_limits<float>::infinity());
    reportScore(std::nanf(""));
    reportScore(3.0e16f);
    EXPECT_TRUE(services.calls().empty());
    kit::install(nullptr);
}

TEST(SignInFlag, IsReadFromTheUserDefaults) {
    testing_support::TempWritableFolder folder;
    EXPECT_FALSE(isVelmoxPlayAuth());
    engine::UserDefault::getInstance()->setBoolForKey("velmox_play_login", true);
    EXPECT_TRUE(isVelmoxPlayAuth());
    engine::UserDefault::getInstance()->flush();
    engine::UserDefault::resetInstance();
    EXPECT_TRUE(isVelmoxPlayAuth());
}

TEST(CloudFlags, KeepNothingOnThisPlatform) {
    writeBoolToCloud(true, "egg3");
    EXPECT_FALSE(getBoolFromCloud("egg3"));
    socialAuth();
}

}  // namespace
