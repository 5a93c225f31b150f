// The autoplay finger on the real scene, and the balance report built on it.
#include "scene/autoplay.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/game/balance.h"
#include "engine/core/settings.h"
#include "engine/media/sprite.h"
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
    AutoplayFinger player(PlayerHand{}, 3);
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

// Also when it takes over a round that another finger started.
TEST_F(AutoplayTest, ASteadyHandKeepsUp) {
    saveBool("help", false);
    HelloWorld& s = launch();
    startRound();
    followEgg(5 * 60);
    AutoplayFinger player(kSteadyHand, 3);
    play(player, 60 * 30);
    ASSERT_EQ(&scene(), &s) << "the round was lost and another one began";
    EXPECT_TRUE(s.running);
    EXPECT_GT(s.elapsed, 34);
}

// A person who sees the egg 0.3 s late but expects it where it was heading keeps the old
// course through a turn, then swings back onto the egg.
TEST_F(AutoplayTest, AtATurnTheFingerRunsOnUntilThePersonHasSeenIt) {
    saveBool("help", false);
    HelloWorld& s = launch();
    AutoplayFinger player({0.3f, 0, 0, 100000}, 3);  // no shake, no slips
    struct Frame {
        float egg, finger, heading;  // along x
    };
    std::vector<Frame> trace;
    while (!s.gameOver && trace.size() < 60 * 40) {
        play(player, 1);
        if (s.running && s.trackedTouch)
            trace.push_back(
                {s.egg->getPositionX(), s.trackedTouch->getLocation().x, s.direction.x});
    }
    // 12 frames (0.2 s) are less than the reaction at its quickest; by 48 (0.8 s) it has
    // seen the turn and eased back onto the egg.
    const size_t seen = 12, settled = 48;
    // Whether the egg went `heading` over each span of `seen` frames from `from` to `to`,
    // rather than standing pressed against a border.
    auto eggWent = [&](size_t from, size_t to, float heading) {
        for (size_t j = from; j + seen <= to; j += seen)
            if ((trace[j + seen].egg - trace[j].egg) * heading < 10) return false;
        return true;
    };
    int turns = 0;
    for (size_t i = 120; i + settled + seen < trace.size(); ++i) {
        float before = trace[i - 1].heading, after = trace[i].heading;
        if (before == after || !eggWent(i - seen, i, before) ||
            !eggWent(i, i + settled + seen, after))
            continue;
        ++turns;
        SCOPED_TRACE("turn at frame " + std::to_string(i));
        // Expecting the egg where it was heading, it runs on past the point of the turn.
        EXPECT_GT((trace[i + seen].finger - trace[i].egg) * before, 10);
        EXPECT_GT((trace[i + settled + 6].finger - trace[i + settled].finger) * after, 0);
        EXPECT_LT(std::abs(trace[i + settled].finger - trace[i + settled].egg), 60);
    }
    EXPECT_GE(turns, 3);
}

TEST_F(AutoplayTest, TheReactionSettingHasADefaultAndRejectsNonsense) {
    EXPECT_FLOAT_EQ(autoplayReactionFromSettings(), PlayerHand{}.reaction);
    engine::settings::set(kAutoplayReactionSetting, "0.4");
    EXPECT_FLOAT_EQ(autoplayReactionFromSettings(), 0.4f);
    engine::settings::set(kAutoplayReactionSetting, "-2");
    EXPECT_FLOAT_EQ(autoplayReactionFromSettings(), PlayerHand{}.reaction);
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
