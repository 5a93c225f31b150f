// The egg's motion: the speed ramp, the bounded approach to the target speed, diagonal
// directions, the clamping to the field, and the idle animations' frame events.
#include <set>

#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "tests/scene/scene_fixture.h"

namespace {
class MotionTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saveBool("help", false);
    }
};

TEST_F(MotionTest, TheFirstSpeedChangeComesInTheFirstRunningFrameThenTheFactorRamps) {
    HelloWorld& s = launch();
    startRound();
    EXPECT_FLOAT_EQ(s.speedFactor, 0.36f);
    EXPECT_GE(s.targetSpeed, 0.36f * 500);
    EXPECT_LT(s.targetSpeed, 0.36f * 1000);
    EXPECT_GE(s.nextSpeedChange, 4);
    EXPECT_LT(s.nextSpeedChange, 7);

    const float ramp[] = {0.42f, 0.48f, 0.54f, 0.60f, 0.66f, 0.72f, 0.78f};
    for (float expected : ramp) {
        s.nextSpeedChange = s.elapsed;  // due in the next frame
        followEgg(1);
        EXPECT_NEAR(s.speedFactor, expected, 1e-5f);
    }
    for (int change = 0; change < 40; ++change) {  // then it wanders inside [0.5, 1]
        s.nextSpeedChange = s.elapsed;
        followEgg(1);
        EXPECT_GE(s.speedFactor, 0.5f);
        EXPECT_LE(s.speedFactor, 1.0f);
    }
}

TEST_F(MotionTest, TheSpeedApproachesItsTargetBy110PointsPerSecond) {
    HelloWorld& s = launch();
    startRound();
    s.nextSpeedChange = 1e6f;
    s.targetSpeed = 1000;
    s.speed = 1;
    followEgg(1);
    EXPECT_NEAR(s.speed, 2.8333f, 1e-4f);
    s.targetSpeed = 2;
    followEgg(1);
    EXPECT_FLOAT_EQ(s.speed, 2);
}

TEST_F(MotionTest, AFreezeHalvesNewTargetsAndDoublesTheDirectionTime) {
    HelloWorld& s = launch();
    startRound();
    s.freezeLeft = 5;  // as a freeze taken leaves it: its fade-out still to come
    s.freezeFadeOutDue = true;
    s.nextSpeedChange = s.elapsed;
    s.directionTimer = 0;
    followEgg(1);
    EXPECT_LT(s.targetSpeed, s.speedFactor * 1000 / 2);
    EXPECT_GE(s.directionTimer, 2 * 0.33f - 0.02f);
}

TEST_F(MotionTest, DirectionsAreDiagonalAndHeldUntilTheNextChange) {
    HelloWorld& s = launch();
    startRound();
    EXPECT_EQ(std::abs(s.direction.x), 1);
    EXPECT_EQ(std::abs(s.direction.y), 1);
    EXPECT_GE(s.directionTimer, 0.33f - 0.02f);
    EXPECT_LT(s.directionTimer, 2);

    s.egg->setPosition(s.W / 2, s.H / 2);
    s.direction = {1, -1};
    s.directionTimer = 100;
    s.speed = s.targetSpeed = 600;
    s.nextSpeedChange = 1e6f;
    engine::Vec2 before = s.egg->getPosition();
    for (int i = 0; i < 30; ++i) {
        followEgg(1);
        engine::Vec2 now = s.egg->getPosition();
        EXPECT_GE(now.x, before.x);
        EXPECT_LE(now.y, before.y);
        before = now;
    }
}

TEST_F(MotionTest, TheEggIsClampedToTheField) {
    HelloWorld& s = launch();
    startRound();
    s.nextSpeedChange = 1e6f;
    s.directionTimer = 100;
    s.speed = s.targetSpeed = 5000;
    s.direction = {1, 1};
    followEgg(60);  // the time label has come down by now
    float top = s.timeLabel->getPositionY() - s.egg->getContentSize().height;
    EXPECT_FLOAT_EQ(s.egg->getPositionX(), s.W - 200);
    EXPECT_FLOAT_EQ(s.egg->getPositionY(), top);
    s.direction = {-1, -1};
    followEgg(60);
    EXPECT_FLOAT_EQ(s.egg->getPositionX(), 200);
    EXPECT_FLOAT_EQ(s.egg->getPositionY(), s.B + 440);
}

TEST_F(MotionTest, AnEndEventNeverRestartsTheAnimationThatEnded) {
    HelloWorld& s = launch();
    struct EndCase {
        const char* event;
        std::set<int> allowed;
    };
    const EndCase cases[] = {{"end2", {0, 2}}, {"end1", {1, 2}}, {"end9", {0, 1, 2}}};
    for (const EndCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            s.onFrameEvent("", c.event, 0, 0);
            seen.insert(s.eggArmature->getAnimation()->getCurrentMovementIndex());
        }
        EXPECT_EQ(seen, c.allowed) << c.event;
    }
}

TEST_F(MotionTest, SoundEventsPlayOnlyWhenTheyMay) {
    HelloWorld& s = launch();
    struct SoundCase {
        const char* event;
        bool shopOpen;
        const char* played;  // null: nothing
    };
    const SoundCase cases[] = {
        {"snd0", false, "audio/dustyroom_cartoon_jump_spring.mp3"},
        {"snd5", false, "audio/zapsplat_cartoon_character_relieved_sigh_10466.mp3"},
        {"snd1", true, nullptr},    // the shop is open
        {"snd7", false, nullptr},   // no such sound
        {"snd10", false, nullptr},  // five characters
        {"xyz0", false, nullptr},
    };
    for (const SoundCase& c : cases) {
        audio->clear();
        s.shopLayer->setVisible(c.shopOpen);
        s.onFrameEvent("", c.event, 0, 0);
        std::vector<std::string> expected;
        if (c.played) expected.push_back(c.played);
        EXPECT_EQ(audio->effectsPlayed(), expected) << c.event;
    }
}
}  // namespace
