// The video button after a round: hidden without a video, shown and enabled with one,
// disabled while it plays, hidden once the reward is in; every finished video pays 60 coins.
#include "engine/media/label.h"
#include "engine/nodes/menu.h"
#include "tests/scene/scene_fixture.h"

namespace {
class VideoRewardTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saveBool("help", false);
    }
    // Plays a short round to its explosion and lets the game-over menus come in.
    void loseARound() {
        startRound();
        followEgg(10);
        lift(finger);
        frames(1);
        runUntilExploded();
        frames(60);
    }
};

TEST_F(VideoRewardTest, WithoutAReadyVideoTheButtonStaysHidden) {
    HelloWorld& s = launch();
    loseARound();
    ASSERT_TRUE(s.exploded);
    EXPECT_FALSE(s.videoButton->isVisible());
    EXPECT_EQ(activity->count("logEvent(Button, Video"), 0u);
}

TEST_F(VideoRewardTest, TheButtonGoesThroughItsStatesAndEveryVideoPays) {
    saveInt("money", 100);
    HelloWorld& s = launch();
    kit->setVideoReady(true);
    EXPECT_FALSE(s.videoButton->isVisible());
    loseARound();
    EXPECT_TRUE(s.videoButton->isVisible());
    EXPECT_TRUE(s.videoButton->isEnabled());
    EXPECT_EQ(activity->count("logEvent(Button, Video, Appeared)"), 1u);

    kit->clearCalls();
    audio->clear();
    tapNode(s.videoButton);
    EXPECT_EQ(&scene(), &s);  // the button took the tap: no new round
    EXPECT_TRUE(s.videoButton->isVisible());
    EXPECT_FALSE(s.videoButton->isEnabled());
    EXPECT_EQ(kit->count("ads.show(16)"), 1u);
    EXPECT_EQ(activity->calls().back(), "logEvent(Button, Video, Pressed)");
    EXPECT_EQ(audio->effectsPlayed(),
              std::vector<std::string>{"audio/multimedia_button_click_028.mp3"});

    kit->finishRewardedVideo();
    EXPECT_EQ(s.money, 160);
    EXPECT_EQ(s.moneyLabel->getString(), "160");
    EXPECT_FALSE(s.videoButton->isVisible());
    EXPECT_NE(savedText().find("<money>160</money>"), std::string::npos) << savedText();
    kit->finishRewardedVideo();
    EXPECT_EQ(s.money, 220);
}
}  // namespace
