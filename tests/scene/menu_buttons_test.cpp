// The menu buttons pressed on the real scene: the music and sound settings (saved at once and
// shown again after a restart), help, and the ways into and out of the shop.
#include "engine/nodes/control_slider.h"
#include "engine/nodes/menu.h"
#include "scene/tutorial.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"

namespace {
constexpr const char* kClick =
    "playEffect audio/multimedia_button_click_028.mp3 loop=0 pitch=1 "
    "pan=0 gain=1";

// True when the button shows the frame as both its normal and its pressed image.
bool buttonShows(const engine::MenuItemSprite* button, const char* frame) {
    return showsFrame(button->getNormalImage(), frame) &&
           showsFrame(button->getSelectedImage(), frame);
}

struct ToggleCase {
    const char* name;
    engine::MenuItemSprite* HelloWorld::*button;
    bool HelloWorld::*flag;
    const char* key;
    const char* action;  // of the analytics event
    const char* onFrame;
    const char* offFrame;
};
void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingToggleTest : public SceneFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingToggleTest, FlipsFlagFrameSavedKeyAndLabelAndSurvivesARestart) {
    const ToggleCase& c = GetParam();
    HelloWorld& s = launch();
    ASSERT_TRUE(buttonShows(s.*c.button, c.onFrame));
    tapNode(s.*c.button);
    EXPECT_FALSE(s.*c.flag);
    EXPECT_TRUE(buttonShows(s.*c.button, c.offFrame));
    EXPECT_EQ(activity->calls().back(), std::string("logEvent(Button, ") + c.action + ", Off)");
    UserData::resetInstance();  // what the file holds, not what memory says
    EXPECT_FALSE(UserData::getInstance()->get_bool(c.key, true));

    HelloWorld& again = relaunch();
    EXPECT_FALSE(again.*c.flag);
    EXPECT_TRUE(buttonShows(again.*c.button, c.offFrame));
    tapNode(again.*c.button);
    EXPECT_TRUE(again.*c.flag);
    EXPECT_TRUE(buttonShows(again.*c.button, c.onFrame));
    EXPECT_EQ(activity->calls().back(), std::string("logEvent(Button, ") + c.action + ", On)");
    EXPECT_TRUE(relaunch().*c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingToggleTest,
    ::testing::Values(ToggleCase{"music", &HelloWorld::musicButton, &HelloWorld::music, "music",
                                 "Music", "music_on.png", "music_off.png"},
                      ToggleCase{"sfx", &HelloWorld::sfxButton, &HelloWorld::sfx, "sfx", "SFX",
                                 "sfx_on.png", "sfx_off.png"}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

using MenuButtonsTest = SceneFixture;

TEST_F(MenuButtonsTest, MusicOffStopsTheLoopAndOnRestartsItFromTheStart) {
    HelloWorld& s = launch();
    audio->clear();
    tapNode(s.musicButton);
    EXPECT_EQ(audio->callLines(),
              (std::vector<std::string>{kClick, "stopBackgroundMusic release=0"}));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->clear();
    tapNode(s.musicButton);
    EXPECT_EQ(audio->callLines(),
              (std::vector<std::string>{kClick, "preloadBackgroundMusic audio/mr_clown.mp3",
                                        "playBackgroundMusic audio/mr_clown.mp3 loop=1"}));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(MenuButtonsTest, SoundOffStopsEffectsWithoutItsClickAndSoundOnClicks) {
    HelloWorld& s = launch();
    audio->clear();
    tapNode(s.sfxButton);
    EXPECT_EQ(audio->callLines(), (std::vector<std::string>{"stopAllEffects"}));
    tapNode(s.musicButton);  // silent now
    EXPECT_TRUE(audio->effectsPlayed().empty());

    audio->clear();
    tapNode(s.sfxButton);
    EXPECT_EQ(audio->callLines(), (std::vector<std::string>{kClick}));
}

TEST_F(MenuButtonsTest, HelpResetsTheHandsAndShowsTheEggHandTheWay) {
    saveBool("help", false);
    HelloWorld& s = launch();
    ASSERT_TRUE(s.helpButton->isVisible());
    s.bonusHand->setFlip(true);
    s.bonusHand->showStaticHand();
    tapNode(s.helpButton);
    EXPECT_FALSE(s.helpButton->isVisible());
    EXPECT_TRUE(s.help);
    EXPECT_EQ(s.bonusHand->getHandSprite()->getOpacity(), 0);
    EXPECT_FALSE(s.bonusHand->getHandSprite()->isFlippedX());
    EXPECT_EQ(s.eggHand->getFrom(), s.eggHome + engine::Vec2(300, -400));
    EXPECT_EQ(s.eggHand->getTo(), s.eggHome);
    frames(30);  // in after a tenth of a second, fading in on its way to the egg
    EXPECT_GT(s.eggHand->getHandSprite()->getOpacity(), 0);
    EXPECT_EQ(activity->calls().back(), "logEvent(Button, Help, Pressed)");
    EXPECT_EQ(audio->callLines().back(), kClick);

    // Saved: the next start is a tutorial again.
    HelloWorld& again = relaunch();
    EXPECT_TRUE(again.help);
    EXPECT_FALSE(again.helpButton->isVisible());
}

TEST_F(MenuButtonsTest, TheShopOpensAndBothBackButtonsClose) {
    HelloWorld& s = launch();
    tapNode(s.shopButton);
    EXPECT_FALSE(s.gameLayer->isVisible());
    EXPECT_TRUE(s.shopLayer->isVisible());
    EXPECT_TRUE(s.eggsTable->isVisible());
    auto* tabMenu = static_cast<engine::Menu*>(s.eggsTab->getParent());
    EXPECT_FALSE(tabMenu->isEnabled());
    EXPECT_EQ(tabMenu->getLocalZOrder(), 6);
    EXPECT_EQ(activity->calls().back(), "logEvent(Button, Shop, Eggs)");
    EXPECT_EQ(audio->callLines().back(), kClick);

    audio->clear();
    tapNode(s.backButton);
    EXPECT_TRUE(s.gameLayer->isVisible());
    EXPECT_FALSE(s.shopLayer->isVisible());
    EXPECT_EQ(audio->callLines(), (std::vector<std::string>{kClick}));

    s.onDev(nullptr);  // its entry button is never shown
    tap({s.W / 4, s.B + 240});
    EXPECT_FALSE(s.devPanel->isVisible());
    EXPECT_TRUE(s.gameLayer->isVisible());
    EXPECT_FALSE(s.devSliders[0]->isEnabled());
}
}  // namespace
