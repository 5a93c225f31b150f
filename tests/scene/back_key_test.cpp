// The back key's order of precedence: a finished round first, then the open shop, then an
// open dialog, and only then the quit dialog.
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "kit/activity.h"
#include "storage/stringss.h"
#include "tests/scene/scene_fixture.h"

namespace {
using BackKeyTest = SceneFixture;

TEST_F(BackKeyTest, AfterTheLossStartsAFreshSceneEvenWhileTheEggFalls) {
    saveBool("help", false);
    HelloWorld& first = launch();
    startRound();
    lift(finger);
    frames(1);
    ASSERT_TRUE(first.gameOver);
    ASSERT_FALSE(first.exploded);
    first.shopLayer->setVisible(true);  // the loss wins over everything else
    HelloWorld::alertOpen = true;
    driver->keyReleased(engine::KeyCode::Back);
    frames(45);  // the fade through white
    EXPECT_NE(&scene(), &first);
    EXPECT_FALSE(scene().gameOver);
    EXPECT_TRUE(HelloWorld::alertOpen);
}

TEST_F(BackKeyTest, ClosesTheOpenShop) {
    HelloWorld& s = launch();
    s.shopLayer->setVisible(true);
    s.gameLayer->setVisible(false);
    driver->keyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_FALSE(s.shopLayer->isVisible());
    EXPECT_TRUE(s.gameLayer->isVisible());
    EXPECT_EQ(activity->count("showAlert("), 0u);
}

TEST_F(BackKeyTest, AnOpenDialogIsOnlyMarkedGoneThenTheNextPressAsksToQuit) {
    launch();
    engine::NotificationCenter::getInstance()->postNotification("alertShown");
    driver->keyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_FALSE(HelloWorld::alertOpen);
    EXPECT_EQ(activity->count("showAlert("), 0u);

    driver->keyReleased(engine::KeyCode::Back);
    frames(1);
    ASSERT_EQ(activity->count("showAlert("), 1u);
    Stringss* texts = Stringss::getInstance();
    std::string expected = std::string("showAlert(0, , ") + texts->getString("quit_game") + ", " +
                           texts->getString("no") + ", " + texts->getString("yes") + ")";
    EXPECT_EQ(activity->calls().back(), expected);
    EXPECT_TRUE(HelloWorld::alertOpen);  // the bridge posts "alertShown"

    activity->answerEvent(kit::kQuitConfirmed);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}
}  // namespace
