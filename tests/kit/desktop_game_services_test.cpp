// The desktop game services against a headless running scene: sign-in a frame later,
// progress kept in the writable folder and answered a frame later, and the two screens.
#include "kit/desktop/desktop_game_services.h"

#include "engine/core/log.h"
#include "kit/desktop/list_overlay.h"
#include "tests/kit/desktop_fixture.h"

namespace {

using kit::desktop::DesktopGameServices;
using kit::desktop::ListOverlay;

struct Heard : kit::GameServicesListener {
    std::vector<std::string> lines;
    void say(const std::string& line) { lines.push_back(line); }
    void onConnectionStatusChanged(int status) override { say("status " + std::to_string(status)); }
    void onScoreSubmitted(const std::string& board, int64_t score, bool day, bool week,
                          bool ever) override {
        say("score " + board + " " + std::to_string(score) + " " + std::to_string(day) +
            std::to_string(week) + std::to_string(ever));
    }
    void onIncrementalAchievementUnlocked(const std::string& id) override { say("unlocked " + id); }
    void onIncrementalAchievementStep(const std::string& id, double steps) override {
        say("step " + id + " " + std::to_string(int(steps)));
    }
    void onAchievementUnlocked(const std::string& id, bool newly) override {
        say("achievement " + id + (newly ? " newly" : " again"));
    }
    void onLeaderboardClosed(const std::string& board) override { say("closed " + board); }
    void onAchievementsClosed() override { say("closed achievements"); }
};

class DesktopGameServicesTest : public kit_testing::DesktopKitTest {
protected:
    void SetUp() override {
        DesktopKitTest::SetUp();
        services.initialise();
        services.setListener(&heard);
    }
    void signIn() {
        services.signIn();
        driver.runFrames(1);
        heard.lines.clear();
    }

    DesktopGameServices services{folder.file("services.json")};
    Heard heard;
};

TEST_F(DesktopGameServicesTest, SignInSucceedsAFrameLaterWithStatus1000) {
    services.signIn();
    EXPECT_FALSE(services.isSignedIn());
    EXPECT_TRUE(heard.lines.empty());
    driver.runFrames(1);
    EXPECT_TRUE(services.isSignedIn());
    EXPECT_EQ(heard.lines, std::vector<std::string>{"status 1000"});
}

TEST_F(DesktopGameServicesTest, ASignedOutPlayersProgressIsIgnored) {
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    services.submitScore("best_time", 5000);
    services.unlock("1min");
    services.increment("total1h", 3);
    services.showLeaderboard("best_time");
    engine::setLogSink(nullptr);
    driver.runFrames(2);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(logged.size(), 4u);
    EXPECT_FALSE(folder.exists("services.json"));
    EXPECT_EQ(screen<ListOverlay>(), nullptr);
}

TEST_F(DesktopGameServicesTest, ProgressIsKeptInTheWritableFolderAndAnsweredAFrameLater) {
    signIn();
    services.submitScore("best_time", 83456);
    services.submitScore("best_time", 12346);
    services.unlock("1min");
    services.unlock("1min");
    services.increment("total1h", 59);
    services.increment("total1h", 1);
    EXPECT_TRUE(heard.lines.empty());
    driver.runFrames(1);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"score best_time 83456 111", "score best_time 12346 000",
                                        "achievement 1min newly", "achievement 1min again",
                                        "step total1h 59", "unlocked total1h"}));

    DesktopGameServices nextRun(folder.file("services.json"));
    EXPECT_EQ(nextRun.record().topScores("best_time", 5), (std::vector<int64_t>{83456, 12346}));
    EXPECT_TRUE(nextRun.record().achievements().at("total1h").unlocked);
}

TEST_F(DesktopGameServicesTest, TheLeaderboardScreenShowsTheBestScoresUntilATap) {
    signIn();
    services.submitScore("best_time", 12346);
    services.submitScore("best_time", 83456);
    services.showLeaderboard("best_time");
    ListOverlay* board = screen<ListOverlay>();
    ASSERT_NE(board, nullptr);
    std::vector<std::string> texts = textsOf(board);
    EXPECT_EQ(texts.front(), "Leaderboard: best_time");
    EXPECT_EQ(texts[1], "1.  1:23.45");
    EXPECT_EQ(texts[2], "2.  0:12.34");

    driver.runFrames(1);
    heard.lines.clear();
    driver.tap(0, {281, 500});
    EXPECT_EQ(game->touches, 0);  // the game underneath heard nothing
    EXPECT_EQ(screen<ListOverlay>(), nullptr);
    driver.runFrames(1);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"closed best_time"});
}

TEST_F(DesktopGameServicesTest, TheAchievementsScreenShowsProgressUntilAKey) {
    signIn();
    services.unlock("catch");
    services.increment("total1h", 12);
    services.showAchievements();
    ListOverlay* list = screen<ListOverlay>();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> texts = textsOf(list);
    auto shows = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows("[x] Catch a flying coin"));
    EXPECT_TRUE(shows("[ ] Hold on for a minute"));
    EXPECT_TRUE(shows("[ ] Play for an hour in all  12/60"));

    driver.keyReleased(engine::KeyCode::Back);
    driver.runFrames(2);
    EXPECT_EQ(game->keys, 0);
    EXPECT_EQ(screen<ListOverlay>(), nullptr);
    EXPECT_EQ(heard.lines.back(), "closed achievements");
}

TEST(DesktopScoreFormat, ScoresAreShownAsMinutesSecondsAndHundredths) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0:00.00"}, {12346, "0:12.34"}, {83456, "1:23.45"}, {3600000, "60:00.00"}};
    for (const auto& [score, text] : cases)
        EXPECT_EQ(kit::desktop::formatScore(score), text);
}

}  // namespace
