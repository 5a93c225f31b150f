// The tutorial hands on the real scene: their strokes, their stops, and the first round of a
// new player, who is taught to hold the egg and tap a bonus with a second finger.
#include "scene/tutorial.h"
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"

namespace {
using TutorialTest = SceneFixture;

TEST_F(TutorialTest, APressAndHoldStrokeComesFromBelowRightEverySevenSeconds) {
    HelloWorld& s = launch();
    Tutorial* hand = s.eggHand;
    engine::Vec2 from{100, 100}, to{400, 500};
    hand->showHand(0, from, to);
    frames(1);  // the scheduled start
    auto at = [&](float seconds) { frames(int(seconds * 60 + 0.5f)); };
    at(1.65f);  // the stroke has arrived and the hand shows
    EXPECT_EQ(hand->getPosition(), to);
    EXPECT_EQ(hand->getHandSprite()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(hand->getHandSprite()->getScale(), 1);
    at(0.35f);  // 2.0 s: pressed
    EXPECT_FLOAT_EQ(hand->getHandSprite()->getScale(), 0.8f);
    at(4.9f);  // 6.9 s: still holding on the target
    EXPECT_EQ(hand->getPosition(), to);
    at(0.15f);  // 7.05 s: the next stroke starts again from below right
    EXPECT_LT(hand->getPosition().distance(from), hand->getPosition().distance(to));
}

TEST_F(TutorialTest, ShowingAgainCancelsThePendingStart) {
    HelloWorld& s = launch();
    Tutorial* hand = s.bonusHand;
    hand->showHand(0.5f, {0, 0}, {10, 10});
    frames(20);
    hand->showHand(1.0f, {200, 200}, {300, 300});
    frames(40);  // the first start would have come by now
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    frames(30);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->getFrom(), engine::Vec2(200, 200));
}

TEST_F(TutorialTest, ASignalKeepsTheStrokesMovementAndPressesInPlace) {
    HelloWorld& s = launch();
    Tutorial* hand = s.eggHand;
    hand->showHand(0, {0, 0}, {600, 600});
    frames(30);
    hand->signalHand();
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    frames(13);
    EXPECT_FLOAT_EQ(hand->getHandSprite()->getScale(), 0.8f);
    EXPECT_EQ(hand->getSpotSprite()->getOpacity(), 255);
}

TEST_F(TutorialTest, ResetLeavesBothHandsHiddenUnmirroredOnTheGameLayer) {
    HelloWorld& s = launch();
    s.putTutorHandToEgg();
    s.eggHand->setFlip(true);
    s.bonusHand->setFlip(true);
    s.bonusHand->showHand(0, {0, 0}, {1, 1});
    frames(30);
    s.resetTutor();
    for (Tutorial* hand : {s.eggHand, s.bonusHand}) {
        EXPECT_EQ(hand->getParent(), s.gameLayer);
        EXPECT_FALSE(hand->getHandSprite()->isFlippedX());
        EXPECT_EQ(hand->getHandSprite()->getOpacity(), 0);
        EXPECT_EQ(hand->getSpotSprite()->getOpacity(), 0);
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TutorialTest, ANewPlayerIsTaughtToTapABonusWhileHoldingTheEgg) {
    HelloWorld& s = launch();
    startRound();
    EXPECT_EQ(s.eggHand->getParent(), s.egg);
    EXPECT_FLOAT_EQ(s.eggHand->getHandSprite()->getScale(), 0.8f);

    int frame = 0;
    while (!s.hintPause && frame++ < 8 * 60)
        followEgg(1);
    ASSERT_TRUE(s.hintPause);
    EXPECT_LT(frame, 7 * 60 + 2);  // a tutorial bonus comes within 5 to 7 seconds
    const Bonus& b = s.bonuses[0];
    ASSERT_TRUE(b.sprite->isVisible());
    EXPECT_LE(b.sprite->getPositionX(), s.egg->getPositionX());
    EXPECT_TRUE(s.eggArmature->getAnimation()->isPaused());
    EXPECT_EQ(s.bonusHand->getTo(), b.sprite->getPosition());
    EXPECT_EQ(s.bonusHand->getFrom(), b.sprite->getPosition() + engine::Vec2(0, 200));

    // The round stands still; lifting the finger only lets go of the egg.
    float elapsed = s.elapsed;
    engine::Vec2 at = s.egg->getPosition();
    followEgg(60);
    lift(finger);
    frames(1);
    EXPECT_FLOAT_EQ(s.elapsed, elapsed);
    EXPECT_EQ(s.egg->getPosition(), at);
    EXPECT_TRUE(s.running);
    EXPECT_FALSE(s.trackedTouch);

    tap(b.sprite->getPosition());  // not holding the egg: the egg hand asks for it
    frames(6);
    EXPECT_TRUE(b.sprite->isVisible());
    EXPECT_FLOAT_EQ(s.eggHand->getHandSprite()->getScale(), 0.8f);

    press(s.egg->getPosition());
    frames(1);
    tap(b.sprite->getPosition());
    EXPECT_FALSE(s.hintPause);
    EXPECT_FALSE(s.help);
    EXPECT_FALSE(UserData::getInstance()->get_bool("help", true));
    EXPECT_FALSE(s.eggArmature->getAnimation()->isPaused());
    EXPECT_EQ(s.eggHand->getParent(), s.gameLayer);
    EXPECT_TRUE(s.running);
    EXPECT_EQ(s.money, 2);
}
}  // namespace
