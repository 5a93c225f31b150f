// The plan of a sweep: its ranges, its numbering and slices, and that a setting reaches the
// real scene as the one named tuning value (or the finger's reaction) and nothing else.
#include "app/lab/lab_plan.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/nodes/control_slider.h"
#include "scene/hello_world.h"
#include "tests/lab/lab_fixture.h"
#include "tests/support/log_lines.h"

namespace {

TEST(SweepAxis, RangesBecomeTheirValues) {
    struct Case {
        const char* text;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"touchDelay=0.15:0.35:0.05", {0.15f, 0.2f, 0.25f, 0.3f, 0.35f}},  // no drift past TO
        {"maxSpeed=500:3000:1000", {500, 1500, 2500}},                     // TO need not be hit
        {"minSpeed=300", {300}},                                           // one value
        {"reaction=0:0.3:0.1", {0, 0.1f, 0.2f, 0.3f}},
        {"specialChance=0.9:0.9:0.1", {0.9f}},  // the slider's own maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SweepAxis axis;
        ASSERT_EQ(parseSweepAxis(c.text, axis), "");
        EXPECT_EQ(axis.values, c.values);
    }
    SweepAxis axis;
    EXPECT_NE(parseSweepAxis("touchDelay=0:0.5:0.0001", axis).find("at most 1000"),
              std::string::npos);
}

TEST(LabPlan, TheSlicesOfASweepHoldEachRoundOnceAndEverySettingInEach) {
    LabPlan plan;
    plan.rounds = 7;
    plan.axes.resize(2);
    ASSERT_EQ(parseSweepAxis("touchDelay=0.1:0.3:0.1", plan.axes[0]), "");
    ASSERT_EQ(parseSweepAxis("reaction=0.1:0.2:0.1", plan.axes[1]), "");
    ASSERT_EQ(parsePlayers("careful,careless", plan.players), "");
    ASSERT_EQ(plan.taskCount(), 7u * 6 * 2);
    std::multiset<uint64_t> covered;
    for (uint64_t k = 1; k <= 5; ++k) {
        plan.shard = {k, 5};
        std::set<uint64_t> settings;
        for (uint64_t task : plan.shardTasks()) {
            covered.insert(task);
            settings.insert(plan.task(task).setting);
            EXPECT_EQ(plan.taskIndex(plan.task(task)), task);
        }
        EXPECT_EQ(settings.size(), 6u) << "slice " << k;
    }
    EXPECT_EQ(covered.size(), plan.taskCount());
    EXPECT_EQ(std::set<uint64_t>(covered.begin(), covered.end()).size(), plan.taskCount());
    EXPECT_EQ(plan.settingLabel(5), "touchDelay=0.3 reaction=0.2");
}

using SweptRound = LabFixture;

// Each name, swept to a value away from its default, changes that value alone.
TEST_F(SweptRound, ChangesOnlyTheNamedValue) {
    RoundPlayerOptions options;
    options.roundCap = 1;
    RoundPlayer player(options);
    ASSERT_TRUE(player.ready());
    // Thousands of rounds never ask for a time or a catalogue, and say nothing of it.
    std::vector<std::string> said =
        testing_support::logOf([&] { EXPECT_TRUE(player.play(RoundSetup{})); });
    EXPECT_EQ(said, std::vector<std::string>{}) << said.front();
    const auto& rows = HelloWorld::tuningRows();
    for (const std::string& name : sweepableNames()) {
        SCOPED_TRACE(name);
        LabPlan plan;
        plan.rounds = 1;
        plan.players = {fingerProfiles()[0]};
        plan.axes.resize(1);
        int row = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (name == rows[i].name) row = int(i);
        float value = row < 0 ? 0.42f : (rows[row].minimum + rows[row].defaultValue) / 2;
        if (row >= 0 && value == rows[row].defaultValue) value = rows[row].maximum;
        ASSERT_EQ(parseSweepAxis(name + "=" + formatNumber(value), plan.axes[0]), "");

        RoundSetup setup = plan.roundSetup(plan.task(0));
        PlayerHand hand = fingerProfiles()[0].hand;
        if (row < 0) hand.reaction = 0.42f;
        EXPECT_EQ(setup.hand, hand);
        ASSERT_TRUE(player.play(setup));
        HelloWorld* scene = AutoplayFinger::runningScene();
        ASSERT_TRUE(scene);
        for (size_t i = 0; i < rows.size(); ++i) {
            float expected = int(i) == row ? plan.axes[0].values[0] : rows[i].defaultValue;
            EXPECT_FLOAT_EQ(scene->*rows[i].value, expected) << rows[i].name;
            EXPECT_FLOAT_EQ(scene->devSliders[i]->getValue(), expected) << rows[i].name;
        }
    }
}

}  // namespace
