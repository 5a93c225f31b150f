// The buttons that reach outside the game, pressed in the real scene: the two cup buttons
// signed out and signed in, rating and sharing.
#include <algorithm>

#include "engine/core/user_default.h"
#include "engine/nodes/menu.h"
#include "services/time_string.h"
#include "storage/stringss.h"
#include "tests/scene/scene_fixture.h"

namespace {

constexpr const char* kClick = "audio/multimedia_button_click_028.mp3";

class SocialButtonsTest : public SceneFixture {
protected:
    void press(engine::Node* button) {
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    // The game-over menu, slid in after a lost round.
    HelloWorld& afterTheRound() {
        saveBool("help", false);
        HelloWorld& s = launch();
        startRound();
        lift(finger);
        runUntilExploded();
        frames(90);
        EXPECT_FLOAT_EQ(s.resultMenu->getPositionY(), 0);
        kit->clearCalls();
        activity->clearCalls();
        audio->clear();
        return s;
    }
    size_t clicks() const {
        std::vector<std::string> played = audio->effectsPlayed();
        return size_t(std::count(played.begin(), played.end(), kClick));
    }
};

TEST_F(SocialButtonsTest, SignedOutTheCupOnlySignsIn) {
    HelloWorld& s = launch();
    kit->clearCalls();
    activity->clearCalls();
    press(s.cupButton);
    EXPECT_EQ(kit->count("games.signIn("), 1u);
    EXPECT_TRUE(activity->calls().empty());  // no choice and no analytics
    EXPECT_EQ(clicks(), 0u);
    EXPECT_FALSE(HelloWorld::alertOpen);
}

TEST_F(SocialButtonsTest, SignedInEitherCupOffersTheChoiceAndTheAnswerOpensIt) {
    kit->setSignedIn(true);
    HelloWorld& s = afterTheRound();
    Stringss* texts = Stringss::getInstance();
    const std::string choice = std::string("showChoice(") + texts->getString("achievements") +
                               ", " + texts->getString("leaderboards") + ")";
    press(s.gameOverCupButton);
    EXPECT_EQ(activity->calls(),
              (std::vector<std::string>{choice, "logEvent(Button, Cup, Pressed)"}));
    EXPECT_TRUE(HelloWorld::alertOpen);
    EXPECT_EQ(clicks(), 1u);
    activity->answerEvent(kit::kShowAchievements);
    EXPECT_FALSE(HelloWorld::alertOpen);
    EXPECT_EQ(kit->count("games.showAchievements()"), 1u);

    s.cupButton->activate();  // the start screen's cup is hidden now; it runs the same
    activity->answerEvent(kit::kShowLeaderboard);
    EXPECT_EQ(kit->count("games.showLeaderboard(best_time)"), 1u);
    EXPECT_EQ(kit->count("games.signIn("), 0u);
    EXPECT_EQ(activity->count("showChoice("), 2u);
}

TEST_F(SocialButtonsTest, RatingRemembersTheReviewAndOpensTheStore) {
    HelloWorld& s = afterTheRound();
    engine::UserDefault::getInstance()->setBoolForKey("review", false);
    press(s.likeButton);
    EXPECT_EQ(activity->calls(),
              (std::vector<std::string>{"openUrl(market://details?id=com.quorvel.tindra)",
                                        "logEvent(Button, Like, Pressed)"}));
    EXPECT_EQ(clicks(), 1u);
    engine::UserDefault::resetInstance();  // what was flushed to the file
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("review"));
}

TEST_F(SocialButtonsTest, SharingSendsTheBestTimeWithThePictureOnceThePermissionIsThere) {
    saveFloat("best", 83.5f);
    HelloWorld& s = afterTheRound();
    activity->setImagePath("/sdcard/tindra.png");
    press(s.shareButton);
    EXPECT_EQ(activity->calls(), (std::vector<std::string>{"beginShareRoutine()",
                                                           "logEvent(Button, Share, Pressed)"}));
    EXPECT_EQ(clicks(), 1u);
    activity->answerPermission(kit::kPermissionGranted);
    activity->answerImageCopied(true);
    ASSERT_EQ(kit->count("share.share("), 1u);
    const std::string& shared = kit->calls().back();
    EXPECT_NE(shared.find(getTimeString(83.5f, TIME_WORDS)), std::string::npos) << shared;
    EXPECT_FLOAT_EQ(s.best, 83.5f);
    EXPECT_TRUE(shared.ends_with(", , /sdcard/tindra.png, )")) << shared;
}

}  // namespace
