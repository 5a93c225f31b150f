// The lab's stand-in players on the real game: they lose mostly to turns they see too late,
// so the finger's grace, the egg's speed and the player's reaction each move their survival
// the way they would move a person's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game/round_player.h"
#include "app/lab/lab_plan.h"
#include "scene/hello_world.h"
#include "tests/lab/lab_fixture.h"

namespace {

int rowOf(const std::string& name) {
    const auto& rows = HelloWorld::tuningRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (name == rows[i].name) return int(i);
    ADD_FAILURE() << "no tuning value " << name;
    return 0;
}

// The careless player's rounds are the shortest, and so the cheapest to play.
const PlayerHand& carelessHand() {
    return fingerProfiles().back().hand;
}

class StandInPlayers : public LabFixture {
protected:
    static constexpr int kRounds = 8;

    void SetUp() override {
        LabFixture::SetUp();
        RoundPlayerOptions options;
        options.roundCap = 60;  // long enough to tell the players apart
        player = std::make_unique<RoundPlayer>(options);
        ASSERT_TRUE(player->ready());
    }
    void TearDown() override {
        player.reset();
        LabFixture::TearDown();
    }

    struct Outcome {
        double seconds = 0;  // survived, all rounds together
        int causes[3] = {};  // by LossCause
    };
    Outcome play(const PlayerHand& hand, const std::vector<std::pair<int, float>>& tuning = {}) {
        Outcome outcome;
        for (int i = 0; i < kRounds; ++i) {
            std::optional<RoundResult> round = player->play({tuning, hand, roundSeed(7, i)});
            if (!round) {
                ADD_FAILURE() << "round " << i << " was not played";
                continue;
            }
            outcome.seconds += round->survival;
            ++outcome.causes[int(round->cause)];
        }
        return outcome;
    }

    std::unique_ptr<RoundPlayer> player;
};

TEST_F(StandInPlayers, SurviveLongerWithMoreGraceASlowerEggAndAQuickerReaction) {
    PlayerHand quick = carelessHand(), slow = carelessHand();
    quick.reaction -= 0.08f;
    slow.reaction += 0.08f;
    struct Setup {
        PlayerHand hand;
        std::vector<std::pair<int, float>> tuning;
    };
    struct Case {
        const char* what;
        Setup longer, shorter;
    };
    const Case cases[] = {
        {"touchDelay",
         {carelessHand(), {{rowOf("touchDelay"), 0.35f}}},
         {carelessHand(), {{rowOf("touchDelay"), 0.15f}}}},
        {"maxSpeed",
         {carelessHand(), {{rowOf("maxSpeed"), 700}}},
         {carelessHand(), {{rowOf("maxSpeed"), 1400}}}},
        {"reaction", {quick, {}}, {slow, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double longer = play(c.longer.hand, c.longer.tuning).seconds;
        double shorter = play(c.shorter.hand, c.shorter.tuning).seconds;
        EXPECT_GT(longer, 1.2 * shorter);
    }
}

TEST_F(StandInPlayers, LoseMostlyToTheEggAndSometimesToASlip) {
    Outcome careless = play(carelessHand());
    EXPECT_GT(careless.causes[int(LossCause::Outrun)], kRounds / 2);
    EXPECT_GT(careless.causes[int(LossCause::Slip)], 0);

    // A hand that never reacts late loses only to its slips; one that never slips, only to
    // the egg.
    PlayerHand slipping = kSteadyHand;
    slipping.slipRate = 40;
    EXPECT_EQ(play(slipping).causes[int(LossCause::Slip)], kRounds);
    PlayerHand late = carelessHand();
    late.slipRate = 0;
    EXPECT_EQ(play(late).causes[int(LossCause::Outrun)], kRounds);
}

}  // namespace
