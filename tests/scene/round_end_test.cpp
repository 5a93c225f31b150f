// The end of a round: best time, totals and achievements at their thresholds, the fall and
// the single explosion, the crowns, the jingle, the rating prompt and the restart icon.
#include "engine/core/user_default.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/particle_system.h"
#include "services/time_string.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"

namespace {
class RoundEndTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saveBool("help", false);
    }
    // Plays a round that lasts exactly `seconds` and lifts the finger.
    HelloWorld& playRound(float seconds) {
        HelloWorld& s = scene();
        startRound();
        s.elapsed = seconds;
        lift(finger);
        frames(1);
        return s;
    }
    std::vector<std::string> callsStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& call : kit->calls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }
    // The crown sprites under a node.
    int crownsUnder(engine::Node* node, const char* frame) {
        int count = 0;
        auto* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame() == wanted) ++count;
        }
        return count;
    }
};

struct AchievementCase {
    const char* name;
    float seconds;
    std::vector<std::string> unlocked;
};
void PrintTo(const AchievementCase& c, std::ostream* out) {
    *out << c.name;
}

class RoundAchievementTest : public RoundEndTest,
                             public ::testing::WithParamInterface<AchievementCase> {};

TEST_P(RoundAchievementTest, UnlocksEveryThresholdTheRoundReached) {
    launch();
    playRound(GetParam().seconds);
    EXPECT_EQ(callsStartingWith("games.unlock("), GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, RoundAchievementTest,
    ::testing::Values(
        AchievementCase{"short_of_a_minute", 59.9f, {}},
        AchievementCase{"one_minute", 60.0f, {"games.unlock(1min)"}},
        AchievementCase{"five_minutes", 300, {"games.unlock(1min)", "games.unlock(5min)"}},
        AchievementCase{"a_day",
                        86400,
                        {"games.unlock(1min)", "games.unlock(5min)", "games.unlock(10min)",
                         "games.unlock(1h)", "games.unlock(24h)"}}),
    [](const ::testing::TestParamInfo<AchievementCase>& info) { return info.param.name; });

TEST_F(RoundEndTest, TheTotalCountsWholeMinutesCrossed) {
    saveFloat("total", 119);
    launch();
    playRound(2);
    EXPECT_FLOAT_EQ(UserData::getInstance()->get_float("total", 0), 121);
    std::vector<std::string> expected{"games.increment(total1h, 1)", "games.increment(total5h, 1)",
                                      "games.increment(total24h, 1)"};
    EXPECT_EQ(callsStartingWith("games.increment("), expected);
}

TEST_F(RoundEndTest, NoMinuteCrossedStillIncrementsByNothing) {
    saveFloat("total", 10);
    launch();
    playRound(2);
    EXPECT_EQ(callsStartingWith("games.increment(").front(), "games.increment(total1h, 0)");
}

TEST_F(RoundEndTest, AFirstRoundSetsTheBestWithBigCrownsAndTheFailTrumpet) {
    HelloWorld& s = launch();
    playRound(10);
    EXPECT_FLOAT_EQ(s.best, 10);
    EXPECT_FLOAT_EQ(UserData::getInstance()->get_float("best", 0), 10);
    EXPECT_EQ(callsStartingWith("games.submitScore("),
              std::vector<std::string>{"games.submitScore(best_time, 10000)"});
    EXPECT_EQ(activity->calls().back(), "logEvent(Game, Normal, Finish)");
    std::vector<std::string> caching{"ads.setAutoCaching(false, 87)",
                                     "ads.setAutoCaching(true, 16)"};
    EXPECT_EQ(std::vector<std::string>(kit->calls().end() - 2, kit->calls().end()), caching);
    EXPECT_EQ(audio->effectsPlayed().front(), "audio/Blastwave_FX_SlipCrash_BW.59875.mp3");
    runUntilExploded();
    ASSERT_TRUE(s.exploded);
    EXPECT_EQ(crownsUnder(s.timeLabel, "crown_big.png"), 2);
    frames(31);
    EXPECT_EQ(audio->currentMusic(), "audio/cartoon_fail_strings_trumpet.mp3");
}

TEST_F(RoundEndTest, ANewBestAfterAFiveSecondBestPlaysTheFanfare) {
    saveFloat("best", 6);
    HelloWorld& s = launch();
    playRound(10);
    runUntilExploded();
    frames(31);
    EXPECT_EQ(audio->currentMusic(), "audio/cartoon_success_fanfair.mp3");
    EXPECT_FLOAT_EQ(s.best, 10);
}

TEST_F(RoundEndTest, EquallingTheBestCountsAsABestWithoutRewritingIt) {
    saveFloat("best", 10);
    HelloWorld& s = launch();
    playRound(9.995f);
    EXPECT_FLOAT_EQ(UserData::getInstance()->get_float("best", 0), 10);
    runUntilExploded();
    EXPECT_EQ(crownsUnder(s.timeLabel, "crown_big.png"), 2);
    frames(31);
    EXPECT_EQ(audio->currentMusic(), "audio/cartoon_success_fanfair.mp3");
}

TEST_F(RoundEndTest, AShortRoundShowsTheStandingBestBetweenSmallCrowns) {
    saveFloat("best", 20);
    HelloWorld& s = launch();
    playRound(3);
    EXPECT_EQ(callsStartingWith("games.submitScore("),
              std::vector<std::string>{"games.submitScore(best_time, 20000)"});
    runUntilExploded();
    engine::Label* bestLabel = nullptr;
    for (engine::Node* child : s.gameLayer->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label && label != s.timeLabel) bestLabel = label;
    }
    ASSERT_NE(bestLabel, nullptr);
    EXPECT_EQ(bestLabel->getString(), getTimeString(20, TIME_HOURS_TO_HUNDREDTHS));
    EXPECT_EQ(crownsUnder(bestLabel, "crown.png"), 2);
    EXPECT_EQ(crownsUnder(s.timeLabel, "crown_big.png"), 0);
    frames(31);
    EXPECT_EQ(audio->currentMusic(), "audio/cartoon_fail_strings_trumpet.mp3");
}

TEST_F(RoundEndTest, TheEggFallsFasterEachFrameAndExplodesOnce) {
    kit->setVideoReady(true);
    HelloWorld& s = launch();
    engine::Vec2 coinHome = s.coinButton->getPosition();
    playRound(1);
    // Points per frame, growing by half each frame; the first 0.5 fell in the frame of the loss.
    float step = 0.75f;
    int explosions = 0;
    for (int frame = 0; frame < 120; ++frame) {
        bool aboveTheStop = s.egg->getBoundingBox().getMaxY() > -100;
        bool was = s.exploded;
        float y = s.egg->getPositionY();
        frames(1);
        float fell = y - s.egg->getPositionY();
        if (aboveTheStop) {
            EXPECT_NEAR(fell, step, step * 1e-4f) << "frame " << frame;
            step *= 1.5f;
        } else {
            EXPECT_EQ(fell, 0) << "frame " << frame;  // it stops below the screen
        }
        if (!was && s.exploded) {
            ++explosions;
            EXPECT_LT(s.egg->getBoundingBox().getMinY(), 0);
            for (auto* particles : s.explosionParticles) {
                EXPECT_TRUE(particles->isActive());
                EXPECT_FLOAT_EQ(particles->getPositionY(), 0);
            }
        }
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(s.videoButton->isVisible());
    EXPECT_TRUE(s.videoButton->isEnabled());
    EXPECT_EQ(activity->count("logEvent(Button, Video, Appeared)"), 1u);
    EXPECT_FLOAT_EQ(s.videoMenu->getPositionY(), 0);
    EXPECT_FLOAT_EQ(s.resultMenu->getPositionY(), 0);
    EXPECT_TRUE(s.coinButton->isEnabled());
    EXPECT_NEAR(s.coinButton->getPositionY(), coinHome.y + 600, 0.01f);  // still out of sight
}

TEST_F(RoundEndTest, TheRestartIconFadesInAfterItsDelay) {
    HelloWorld& s = launch();
    playRound(1);
    runUntilExploded();
    auto* restart = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("restart.png");
    engine::Sprite* icon = nullptr;
    for (engine::Node* child : s.gameLayer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getSpriteFrame() == restart) icon = sprite;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), s.eggHome);
    frames(55);
    EXPECT_EQ(icon->getOpacity(), 0);
    frames(65);
    EXPECT_EQ(icon->getOpacity(), 255);
}

TEST_F(RoundEndTest, TheRatingPromptIsAskedOnceForAGoodRoundOfAPlayerWhoStayed) {
    saveFloat("total", 20);
    launch();
    playRound(4);
    runUntilExploded();
    EXPECT_EQ(activity->count("requestReview"), 1u);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("review", false));
}

TEST_F(RoundEndTest, NoRatingPromptForANewPlayer) {
    launch();
    playRound(4);  // the total is only 4 seconds
    runUntilExploded();
    EXPECT_EQ(activity->count("requestReview"), 0u);
}
}  // namespace
