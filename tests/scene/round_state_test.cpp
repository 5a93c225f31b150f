// The round's state machine through real touches: what starts a round, what keeps it alive,
// what loses it, and the touches each state ignores.
#include "engine/media/draw_node.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "services/time_string.h"
#include "tests/scene/scene_fixture.h"

namespace {
class RoundStateTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saveBool("help", false);
    }
    // Where the egg stood touchDelay ago, as the lagging outline shows it.
    engine::Rect wake() {
        HelloWorld& s = scene();
        return {s.laggingOutline->getPosition(), s.egg->getBoundingBox().size};
    }
};

TEST_F(RoundStateTest, OnlyAPressInsideTheEggStartsTheRound) {
    HelloWorld& s = launch();
    engine::Rect box = s.egg->getBoundingBox();
    press({box.getMinX() - 30, box.getMidY()});
    frames(1);
    move({box.getMidX(), box.getMidY()});  // sliding onto the egg is not a press
    frames(5);
    EXPECT_FALSE(s.running);
    lift(finger);
    frames(1);

    press({box.getMaxX(), box.getMaxY()});  // the box's corner counts as inside
    frames(1);
    EXPECT_EQ(s.trackedTouch->getId(), 1);
    EXPECT_EQ(activity->count("logEvent(Game, Normal, Start)"), 1u);
}

TEST_F(RoundStateTest, TheStartClearsTheMenusAndBringsTheTimeDown) {
    HelloWorld& s = launch();
    kit->clearCalls();
    startRound();
    EXPECT_TRUE(s.running);
    EXPECT_FALSE(s.coinButton->isEnabled());
    EXPECT_EQ(activity->calls().back(), "logEvent(Game, Normal, Start)");
    EXPECT_EQ(kit->calls().back(), "ads.setAutoCaching(false, 87)");
    followEgg(40);
    EXPECT_FLOAT_EQ(s.topMenu->getPositionY(), 600);
    EXPECT_FLOAT_EQ(s.bottomMenu->getPositionY(), -700);
    EXPECT_NEAR(s.timeLabel->getBoundingBox().getMaxY(), s.H - s.timeLabel->getContentSize().height,
                1);
    EXPECT_EQ(s.timeLabel->getString(), getTimeString(s.elapsed, TIME_HOURS_TO_HUNDREDTHS));
}

TEST_F(RoundStateTest, AFingerThatStaysPutLosesInTheFirstFrameNeitherBoxCoversIt) {
    HelloWorld& s = launch();
    startRound();
    engine::Vec2 p = finger;
    int frame = 0;
    while (s.running && frame < 600) {
        bool covered = s.egg->getBoundingBox().containsPoint(p) || wake().containsPoint(p);
        ASSERT_TRUE(covered) << "still running at frame " << frame << " with the finger uncovered";
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(s.gameOver);
    EXPECT_FALSE(s.egg->getBoundingBox().containsPoint(p));
    EXPECT_FALSE(wake().containsPoint(p));
    EXPECT_EQ(s.laggingOutline->getNumberOfRunningActions(), 0u);
}

TEST_F(RoundStateTest, AFingerLaggingLessThanTheGraceKeepsTheRound) {
    HelloWorld& s = launch();
    startRound();
    std::vector<engine::Vec2> trail;
    for (int frame = 0; frame < 600; ++frame) {
        trail.push_back(s.egg->getPosition());
        size_t behind = trail.size() > 8 ? trail.size() - 8 : 0;  // 0.13 s behind the egg
        move(trail[behind]);
        frames(1);
        ASSERT_TRUE(s.running) << "lost at frame " << frame;
    }
}

TEST_F(RoundStateTest, LiftingTheOtherFingerChangesNothing) {
    HelloWorld& s = launch();
    startRound();
    press({100, 100}, 2);
    followEgg(1);
    lift({100, 100}, 2);
    followEgg(1);
    EXPECT_TRUE(s.running);
    lift(finger, 1);
    frames(1);
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(s.fingerDot->getPosition(), engine::Vec2(0, 0));
}

TEST_F(RoundStateTest, ACancelledFingerLosesLikeALiftedOne) {
    HelloWorld& s = launch();
    startRound();
    driver->touchCancelled(1, finger);
    frames(1);
    EXPECT_TRUE(s.gameOver);
}

TEST_F(RoundStateTest, TouchesDuringTheFallAreIgnoredAndATapAfterTheExplosionRestarts) {
    HelloWorld& first = launch();
    startRound();
    lift(finger);
    frames(1);
    ASSERT_TRUE(first.gameOver);
    audio->clear();
    tap(first.eggHome);
    EXPECT_FALSE(first.exploded);
    EXPECT_TRUE(audio->effectsPlayed().empty());
    runUntilExploded();
    ASSERT_TRUE(first.exploded);
    audio->clear();
    tap(first.eggHome);
    EXPECT_EQ(audio->effectsPlayed(),
              std::vector<std::string>{"audio/multimedia_button_click_028.mp3"});
    frames(40);
    EXPECT_NE(&scene(), &first);
    EXPECT_FALSE(scene().running || scene().gameOver);
}

TEST_F(RoundStateTest, MovesNeverCarryTheEgg) {
    HelloWorld& s = launch();
    engine::Vec2 home = s.egg->getPosition();
    press(home);
    frames(1);
    move(home + engine::Vec2(300, 300));
    frames(1);
    engine::Vec2 moved = s.egg->getPosition();
    EXPECT_LT(moved.distance(home), 40);  // only its own wander, never towards the finger
}
}  // namespace
