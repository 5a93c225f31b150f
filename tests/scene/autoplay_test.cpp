// The autoplay finger on the real scene, and the balance report built on it.
#include "scene/autoplay.h"

#include "app/game/balance.h"
#include "engine/core/settings.h"
#include "tests/scene/scene_fixture.h"

namespace {
class AutoplayTest : public SceneFixture {
protected:
    // Frames, with the finger looking at each one and touching for the next.
    void play(AutoplayFinger& player, int count) {
        for (int i = 0; i < count; ++i) {
            frames(1);
            player.step(driver->dt());
        }
    }
};

TEST_F(AutoplayTest, ANewPlayerHoldsTheEggLearnsTheTapLosesAndPlaysAgain) {
    HelloWorld& first = launch();
    AutoplayFinger player({0.15f, true, 3});
    int frame = 0;
    while (!first.gameOver && frame++ < 60 * 300)
        play(player, 1);
    ASSERT_TRUE(first.gameOver);
    EXPECT_FALSE(first.help);  // it tapped the tutorial bonus
    EXPECT_GT(first.elapsed, 1);
    play(player, 4 * 60);
    EXPECT_NE(&scene(), &first);
    EXPECT_TRUE(scene().running);
}

TEST_F(AutoplayTest, WithoutSlipsItKeepsUp) {
    saveBool("help", false);
    HelloWorld& s = launch();
    AutoplayFinger player({0.15f, false, 3});
    play(player, 60 * 30);
    EXPECT_TRUE(s.running);
    EXPECT_GT(s.elapsed, 29);
}

TEST_F(AutoplayTest, TheLagSettingHasADefaultAndRejectsNonsense) {
    EXPECT_FLOAT_EQ(autoplayLagFromSettings(), 0.15f);
    engine::settings::set(kAutoplayLagSetting, "0.3");
    EXPECT_FLOAT_EQ(autoplayLagFromSettings(), 0.3f);
    engine::settings::set(kAutoplayLagSetting, "-2");
    EXPECT_FLOAT_EQ(autoplayLagFromSettings(), 0.15f);
}

TEST_F(AutoplayTest, TheBalanceReportPlaysTheRoundsAndSummarisesThem) {
    BalanceOptions options;
    options.rounds = 3;
    options.seed = 5;
    options.roundCap = 4;  // keeps the test short: longer rounds are ended by lifting
    BalanceReport report = simulateBalance(options);
    ASSERT_EQ(report.survival.size(), 3u);
    for (float seconds : report.survival) {
        EXPECT_GT(seconds, 0);
        EXPECT_LT(seconds, 4.1f);
    }
    std::string text = formatBalanceReport(report, options);
    EXPECT_NE(text.find("3 rounds"), std::string::npos);
    EXPECT_NE(text.find("median"), std::string::npos);
    EXPECT_NE(text.find("per minute"), std::string::npos);
    EXPECT_NE(text.find('#'), std::string::npos);

    BalanceReport again = simulateBalance(options);  // a seed replays the same rounds
    EXPECT_EQ(again.survival, report.survival);
    EXPECT_EQ(again.coins, report.coins);
}
}  // namespace
