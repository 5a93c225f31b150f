// The desktop services record: scores with their day, week and all-time flags, achievement
// progress, and the JSON file across runs, also when it is damaged.
#include "kit/desktop/services_record.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_writable_folder.h"

namespace {

using kit::desktop::ScoreFlags;
using kit::desktop::ServicesRecord;

constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kHour = 3600, kDay = 24 * kHour;

TEST(ServicesRecord, ScoreFlagsCompareWithTheDayTheWeekAndAllTime) {
    testing_support::TempWritableFolder folder;
    ServicesRecord record(folder.file("services.json"));
    struct Case {
        int64_t score, time;
        bool today, week, allTime;
    };
    const Case cases[] = {
        {5000, kNow - 30 * kDay, true, true, true},  // the first score beats nothing
        {4000, kNow - 2 * kDay, true, true, false},  // best of the week, not of all time
        {3000, kNow - kHour, true, false, false},    // best of the day only
        {2000, kNow, false, false, false},           // below the score an hour ago
        {3000, kNow, false, false, false},           // a tie is no new best
        {6000, kNow, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ScoreFlags flags = record.addScore("best_time", c.score, c.time);
        EXPECT_EQ(flags.todayBest, c.today);
        EXPECT_EQ(flags.weekBest, c.week);
        EXPECT_EQ(flags.allTimeBest, c.allTime);
    }
    EXPECT_EQ(record.topScores("best_time", 3), (std::vector<int64_t>{6000, 5000, 4000}));
    EXPECT_TRUE(record.topScores("other", 3).empty());
}

TEST(ServicesRecord, KeepsTheTenBestAndTheLastWeekOnly) {
    testing_support::TempWritableFolder folder;
    ServicesRecord record(folder.file("services.json"));
    for (int64_t score = 1; score <= 12; ++score)
        record.addScore("best_time", score * 1000, kNow - 30 * kDay);
    record.addScore("best_time", 500, kNow);  // this week's: kept although not in the ten
    std::vector<int64_t> kept = record.topScores("best_time", 100);
    ASSERT_EQ(kept.size(), 11u);
    EXPECT_EQ(kept.front(), 12000);
    EXPECT_EQ(kept[9], 3000);
    EXPECT_EQ(kept.back(), 500);
}

TEST(ServicesRecord, AchievementsUnlockOnceAndIncrementsUnlockAtTheirTarget) {
    testing_support::TempWritableFolder folder;
    ServicesRecord record(folder.file("services.json"));
    EXPECT_TRUE(record.unlock("1min"));
    EXPECT_FALSE(record.unlock("1min"));
    EXPECT_FALSE(record.increment("total1h", 59, 60));
    EXPECT_FALSE(record.increment("total1h", 0, 60));
    EXPECT_TRUE(record.increment("total1h", 1, 60));
    EXPECT_FALSE(record.increment("total1h", 5, 60));    // already unlocked
    EXPECT_FALSE(record.increment("unknown", 1000, 0));  // no target: never unlocks
    EXPECT_EQ(record.achievements().at("total1h").steps, 65);
    EXPECT_TRUE(record.achievements().at("total1h").unlocked);
    EXPECT_FALSE(record.achievements().at("unknown").unlocked);
}

TEST(ServicesRecord, SurvivesARestartThroughItsFile) {
    testing_support::TempWritableFolder folder;
    {
        ServicesRecord record(folder.file("services.json"));
        record.addScore("best_time", 83456, kNow);
        record.addScore("best_time", 12346, kNow);
        record.unlock("catch");
        record.increment("total5h", 42, 300);
        ASSERT_TRUE(record.save());
    }
    ServicesRecord again(folder.file("services.json"));
    EXPECT_EQ(again.topScores("best_time", 10), (std::vector<int64_t>{83456, 12346}));
    EXPECT_TRUE(again.achievements().at("catch").unlocked);
    EXPECT_EQ(again.achievements().at("total5h").steps, 42);
    EXPECT_FALSE(again.addScore("best_time", 80000, kNow).allTimeBest);
}

TEST(ServicesRecord, ADamagedFileGivesWhatCanBeReadAndOneLogLine) {
    struct Case {
        const char* what;
        const char* text;
        size_t scores;
        size_t logLines;
    };
    const Case cases[] = {
        {"not JSON", "{\"leaderboards\": [", 0, 1},
        {"not an object", "[1, 2, 3]", 0, 1},
        {"wrong types", R"({"leaderboards": {"best_time": [{"score": "x"}, 7, {"score": 900}],
                             "other": 3},
                            "achievements": {"1min": {"unlocked": "yes", "steps": null},
                                             "5min": 4}})",
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempWritableFolder folder;
        folder.write("services.json", c.text);
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        ServicesRecord record(folder.file("services.json"));
        engine::setLogSink(nullptr);
        EXPECT_EQ(record.topScores("best_time", 10).size(), c.scores);
        ASSERT_EQ(lines.size(), c.logLines);
        for (const std::string& line : lines)
            EXPECT_NE(line.find(folder.file("services.json")), std::string::npos) << line;
        for (const auto& [id, state] : record.achievements())
            EXPECT_FALSE(state.unlocked) << id;
        record.addScore("best_time", 1, kNow);
        EXPECT_TRUE(record.save());
    }
}

}  // namespace
