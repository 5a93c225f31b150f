// The start screen as a first start and a returning player see it, and what the app's trips
// to the background do to it.
#include "engine/core/notification_center.h"
#include "engine/media/draw_node.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "scene/tutorial.h"
#include "tests/scene/scene_fixture.h"

namespace {
using StartScreenTest = SceneFixture;

TEST_F(StartScreenTest, FirstStartShowsTheTutorialAndAnEmptyPurse) {
    HelloWorld& s = launch();
    EXPECT_TRUE(s.help);
    EXPECT_TRUE(s.music);
    EXPECT_TRUE(s.sfx);
    EXPECT_EQ(s.best, 0);
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.eggIndex, 0);
    EXPECT_FALSE(s.helpButton->isVisible());
    EXPECT_FALSE(s.giftButton->isVisible());
    EXPECT_FALSE(s.giftButton->isEnabled());
    EXPECT_EQ(s.moneyLabel->getString(), "0");
    EXPECT_EQ(s.shopButton->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "audio/mr_clown.mp3");
    // No freeze or magnet bar before the first pick-up.
    EXPECT_LT(s.freezeLeft, 0);
    EXPECT_LT(s.magnetLeft, 0);

    // The egg hand comes in after a second and presses the egg, again and again.
    EXPECT_EQ(s.eggHand->getHandSprite()->getOpacity(), 0);
    frames(75);
    EXPECT_GT(s.eggHand->getHandSprite()->getOpacity(), 0);
    EXPECT_EQ(s.eggHand->getTo(), s.eggHome);
    EXPECT_EQ(s.eggHand->getFrom(), s.eggHome + engine::Vec2(300, -400));
}

TEST_F(StartScreenTest, ReturningPlayerKeepsSettingsAndSeesTheHelpButton) {
    saveBool("help", false);
    saveBool("music", false);
    saveFloat("best", 4.99f);
    saveFloat("money", 12.9f);  // a number with a fraction reads truncated
    saveInt("egg", 3);
    saveString("purchased", "0 3");
    HelloWorld& s = launch();
    EXPECT_TRUE(s.helpButton->isVisible());
    EXPECT_FALSE(s.music);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(s.money, 12);
    EXPECT_EQ(s.moneyLabel->getString(), "12");
    EXPECT_EQ(s.eggIndex, 3);
    EXPECT_FALSE(s.giftButton->isVisible());
    frames(90);
    EXPECT_EQ(s.eggHand->getHandSprite()->getOpacity(), 0);
}

TEST_F(StartScreenTest, GiftButtonShowsFromABestOfFiveSeconds) {
    saveFloat("best", 5);
    EXPECT_TRUE(launch().giftButton->isVisible());
}

struct PulseCase {
    const char* name;
    int money;
    const char* purchased;
    bool pulses;
};
void PrintTo(const PulseCase& c, std::ostream* out) {
    *out << c.name;
}

class ShopPulseTest : public SceneFixture, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(ShopPulseTest, PulsesWhenAnEggCanBeBought) {
    saveInt("money", GetParam().money);
    saveString("purchased", GetParam().purchased);
    HelloWorld& s = launch();
    EXPECT_EQ(s.shopButton->getNumberOfRunningActions() > 0, GetParam().pulses);
    if (!GetParam().pulses) return;
    frames(12);  // 0.2 s into the pulse: it has grown
    EXPECT_GT(s.shopButton->getScale(), 1.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Coins, ShopPulseTest,
    ::testing::Values(PulseCase{"coins_199", 199, "0", false},
                      PulseCase{"coins_200", 200, "0", true},
                      PulseCase{"every_egg_owned", 5000, "0 1 2 3 4 5 6 7 8 9", false}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return info.param.name; });

TEST_F(StartScreenTest, BackgroundOnTheStartScreenOnlyPausesSound) {
    HelloWorld& s = launch();
    audio->clear();
    driver->enterBackground();
    EXPECT_FALSE(s.gameOver);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    driver->enterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    std::vector<std::string> expected{"pauseAllEffects", "pauseBackgroundMusic", "resumeAllEffects",
                                      "resumeBackgroundMusic"};
    EXPECT_EQ(audio->callLines(), expected);
}

TEST_F(StartScreenTest, BackgroundDuringARoundLosesIt) {
    saveBool("help", false);
    HelloWorld& s = launch();
    startRound();
    followEgg(30);
    ASSERT_TRUE(s.running);
    driver->enterBackground();
    EXPECT_TRUE(s.gameOver);
    EXPECT_FALSE(s.running);
    EXPECT_EQ(s.fingerDot->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(kit->count("games.submitScore("), 1u);
    driver->enterBackground();  // a second trip changes nothing more
    EXPECT_EQ(kit->count("games.submitScore("), 1u);
}

TEST_F(StartScreenTest, AlertEventsSetTheProcessWideFlag) {
    launch();
    auto* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("alertShown");
    centre->postNotification("alertShown");
    EXPECT_TRUE(HelloWorld::alertOpen);
    centre->postNotification("alertClosed");
    EXPECT_FALSE(HelloWorld::alertOpen);
}
}  // namespace
