// Bonuses on the real scene: the slots and their waits, the kinds a slot may take, where a
// bonus appears, taking it by contact or by a tap, freeze and magnet, blinking and expiry.
#include "engine/core/scheduler.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/control_slider.h"
#include "engine/nodes/particle_system.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"

namespace {
constexpr const char* kCoinSound = "audio/little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3";
constexpr const char* kExpirySound = "audio/comedy_bubble_pop_003.mp3";

class BonusTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saveBool("help", false);
    }
    // Starts a round whose egg stands still in the middle of the field.
    HelloWorld& startStillRound(float dt = 1.0f / 60) {
        HelloWorld& s = launch({1125, 2048}, dt);
        startRound();
        s.egg->setPosition(s.W / 2, s.H / 2);
        s.speed = s.targetSpeed = 0;
        s.nextSpeedChange = 1e6f;
        return s;
    }
    // Shows a bonus of a kind in slot 0 at a point, as the slot step would.
    Bonus& show(int kind, engine::Vec2 at) {
        HelloWorld& s = scene();
        Bonus& b = s.bonuses.at(0);
        b.kind = kind;
        b.sprite = kind == -1   ? s.freezeSprites[0]
                   : kind == -2 ? s.magnetSprites[0]
                                : s.coinSprites[0];
        b.burst = kind == -1 ? s.freezeBursts[0] : kind == -2 ? s.magnetBursts[0] : s.coinBursts[0];
        b.sprite->setPosition(at);
        b.sprite->setVisible(true);
        b.timer = s.bonusLifetime;
        return b;
    }
    // Lets slot 0 show its bonus the way the round does, far from the still egg.
    Bonus& appear() {
        Bonus& b = scene().bonuses.at(0);
        for (int frame = 0; frame < 600 && !b.sprite->isVisible(); ++frame) {
            b.timer = 0;
            followEgg(1);
        }
        EXPECT_TRUE(b.sprite->isVisible());
        return b;
    }
    // Where a bonus touches the egg's box with its left edge at `x` (egg coordinates).
    engine::Vec2 touchingAt(float xFraction) {
        HelloWorld& s = scene();
        engine::Rect egg = s.egg->getBoundingBox();
        engine::Size coin = s.coinSprites[0]->getContentSize();
        return {egg.getMinX() + egg.size.width * xFraction + coin.width / 2, egg.getMidY()};
    }
};

TEST_F(BonusTest, TheFirstSlotChoosesACoinAndAWaitInTheFirstRunningFrame) {
    HelloWorld& s = launch();
    startRound();
    ASSERT_EQ(s.bonuses.size(), 1u);
    const Bonus& b = s.bonuses[0];
    EXPECT_TRUE(b.kind == 1 || b.kind == 2);
    EXPECT_GE(b.timer, 5);
    EXPECT_LT(b.timer, 15);
    EXPECT_FALSE(b.sprite->isVisible());
    EXPECT_EQ(b.sprite, s.coinSprites[0]);
}

TEST_F(BonusTest, SlotsAreAddedAtSevenAndFourteenSecondsAndNeverMoreThanThree) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    s.elapsed = 7.01f;
    frames(1);
    EXPECT_EQ(s.bonuses.size(), 2u);
    s.elapsed = 14.01f;
    followEgg(1);
    EXPECT_EQ(s.bonuses.size(), 3u);
    followEgg(3);
    EXPECT_EQ(s.bonuses.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.bonuses[i].slot, i);
}

TEST_F(BonusTest, AnAppearingBonusKeepsClearOfTheEggAndTheEdges) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    for (int frame = 0; frame < 60 * 60 && !s.bonuses[0].sprite->isVisible(); ++frame)
        frames(1);
    const Bonus& b = s.bonuses[0];
    ASSERT_TRUE(b.sprite->isVisible());
    engine::Vec2 at = b.sprite->getPosition();
    float eggHeight = s.egg->getContentSize().height;
    EXPECT_GE(at.x, 100);
    EXPECT_LT(at.x, s.W - 100);
    EXPECT_GE(at.y, s.B + 470 - eggHeight / 2 - 0.01f);
    EXPECT_LT(at.y, s.timeLabel->getPositionY() - eggHeight / 2);
    EXPECT_GE(at.distance(s.egg->getPosition()), 1.6f * eggHeight);
    EXPECT_NEAR(b.timer, s.bonusLifetime, 1.0f / 60);
    EXPECT_EQ(audio->effectsPlayed().back(), "audio/comedy_pop_mouth_finger_001.mp3");
    EXPECT_NE(b.sprite->getActionByTag(140), nullptr);
}

struct KindCase {
    const char* name;
    int slots;
    bool help;
    bool specialsPossible;
};
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class BonusKindTest : public BonusTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BonusKindTest, SpecialsNeedTwoSlotsAndNoTutorial) {
    HelloWorld& s = startStillRound();
    s.help = GetParam().help;
    s.specialChance = 1;
    while (int(s.bonuses.size()) < GetParam().slots) {
        s.elapsed = s.elapsed + 7.01f;
        followEgg(1);
    }
    int specials = 0;
    for (int draw = 0; draw < 60; ++draw) {
        Bonus& b = s.bonuses[0];
        b.kind = 0;
        b.timer = 0;
        s.freezeCooldown = s.magnetCooldown = -1;
        followEgg(1);
        if (b.kind < 0) ++specials;
        EXPECT_NE(b.kind, 0);
    }
    EXPECT_EQ(specials > 0, GetParam().specialsPossible);
}

INSTANTIATE_TEST_SUITE_P(Slots, BonusKindTest,
                         ::testing::Values(KindCase{"one_slot", 1, false, false},
                                           KindCase{"two_slots", 2, false, true},
                                           KindCase{"two_slots_tutorial", 2, true, false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return info.param.name;
                         });

TEST_F(BonusTest, TheTutorialWaitIsFiveToSevenSeconds) {
    HelloWorld& s = launch();
    s.help = true;
    s.maxBonusAppearTime = 30;
    for (int i = 0; i < 200; ++i) {
        float wait = s.getNextBonusAppearTime();
        EXPECT_GE(wait, 5);
        EXPECT_LT(wait, 7);
    }
}

TEST_F(BonusTest, ContactUsesTheEggsBoxWithoutItsRightAndTopFifth) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    Bonus& b = show(1, touchingAt(0.81f));
    frames(1);
    EXPECT_TRUE(b.sprite->isVisible());
    EXPECT_EQ(s.money, 0);

    b.sprite->setPosition(touchingAt(0.79f));
    frames(1);
    EXPECT_FALSE(b.sprite->isVisible());
    EXPECT_GE(b.timer, 5);  // the emptied slot already waits for its next coin
    EXPECT_EQ(s.money, 2);
    EXPECT_EQ(s.moneyLabel->getString(), "2");
    EXPECT_EQ(UserData::getInstance()->get_int("money", 0), 2);
    EXPECT_TRUE(s.coinBursts[0]->isVisible());
    EXPECT_TRUE(s.coinBursts[0]->isActive());
    EXPECT_EQ(audio->effectsPlayed().back(), kCoinSound);
}

TEST_F(BonusTest, ABigCoinCreditsFourAndSaysSo) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    show(2, touchingAt(0.5f));
    frames(1);
    EXPECT_EQ(s.money, 4);
    bool labelled = false;
    for (engine::Node* child : s.gameLayer->getChildren()) {
        for (engine::Node* part : child->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(part);
            if (label && label->getString() == "+4") labelled = true;
        }
    }
    EXPECT_TRUE(labelled);
}

TEST_F(BonusTest, ASecondFingerTakesAPulledCoinAndCatchesIt) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    s.magnetLeft = 5;
    Bonus& b = show(1, {s.egg->getPositionX() - 400, s.egg->getPositionY()});
    followEgg(1);
    EXPECT_FLOAT_EQ(b.pull, 10);
    float before = b.sprite->getPosition().distance(s.egg->getPosition());
    followEgg(1);
    EXPECT_LT(b.sprite->getPosition().distance(s.egg->getPosition()), before);
    tap(b.sprite->getPosition());
    EXPECT_FALSE(b.sprite->isVisible());
    EXPECT_EQ(s.money, 2);
    EXPECT_EQ(kit->count("games.unlock(catch)"), 1u);
    EXPECT_TRUE(s.running);
}

TEST_F(BonusTest, FreezeWithAMagnetRunningUnlocksFrozenMagnet) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    show(-2, touchingAt(0.5f));
    frames(1);
    EXPECT_FLOAT_EQ(s.magnetLeft, 17 - 1.0f / 60);  // taken, then counted down in that frame
    EXPECT_EQ(kit->count("games.unlock(frozenmagnet)"), 0u);
    s.targetSpeed = 400;
    show(-1, touchingAt(0.5f));
    frames(1);
    EXPECT_FLOAT_EQ(s.targetSpeed, 200);
    EXPECT_EQ(kit->count("games.unlock(frozenmagnet)"), 1u);
    EXPECT_FLOAT_EQ(s.eggArmature->getAnimation()->getSpeedScale(), 0.5f);
    std::vector<std::string> played = audio->effectsPlayed();
    EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()),
              (std::vector<std::string>{"audio/comedy_pop_mouth_finger_002.mp3",
                                        "audio/sound_design_effect_wind_cold.mp3"}));
}

TEST_F(BonusTest, TheMagnetBarCountsDownAndTheEffectFadesOutOnce) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    show(-2, touchingAt(0.5f));
    frames(1);
    EXPECT_TRUE(s.magnetBar->isVisible());
    EXPECT_FLOAT_EQ(s.magnetBar->getValue(), 17);
    EXPECT_EQ(s.magnetBar->getPosition(), s.barPlaces[0]);
    int fadeOuts = 0;
    float last = s.magnetBar->getValue();
    while (s.magnetLeft > 0) {
        bool fading = s.magnetEffect->getActionByTag(701) != nullptr;
        followEgg(1);
        if (!fading && s.magnetEffect->getActionByTag(701)) ++fadeOuts;
        if (s.magnetBar->isVisible()) {
            EXPECT_LE(s.magnetBar->getValue(), last);
            last = s.magnetBar->getValue();
        }
    }
    EXPECT_EQ(fadeOuts, 1);
    EXPECT_FALSE(s.magnetBar->isVisible());
    followEgg(30);  // the one fade ended with the magnet; none starts again after it
    EXPECT_EQ(s.magnetEffect->getActionByTag(701), nullptr);
}

// The freeze gives the egg its speed back once: the target doubles once per freeze taken,
// also when a freeze is taken again in the last second of the one before.
TEST_F(BonusTest, AFreezeHalvesTheTargetAndDoublesItBackOnce) {
    HelloWorld& s = startStillRound();
    s.specialChance = 0;  // no other freeze meanwhile
    s.targetSpeed = 400;
    move(s.egg->getPosition());
    show(-1, touchingAt(0.5f));
    frames(1);
    ASSERT_FLOAT_EQ(s.targetSpeed, 200);
    while (s.freezeLeft >= 1)
        followEgg(1);
    EXPECT_FLOAT_EQ(s.targetSpeed, 400);  // back in the last second, with the fade-out

    show(-1, touchingAt(0.5f));  // taken again within that second
    followEgg(1);
    EXPECT_FLOAT_EQ(s.targetSpeed, 200);
    followEgg(70);
    EXPECT_EQ(s.snowTop->getOpacity(), 255);  // the old fade-out gave way to the new freeze
    while (s.freezeLeft > 0)
        followEgg(1);
    followEgg(90);
    EXPECT_FLOAT_EQ(s.targetSpeed, 400);
    EXPECT_EQ(s.snowTop->getOpacity(), 0);
    EXPECT_FLOAT_EQ(s.eggArmature->getAnimation()->getSpeedScale(), 1);
}

// At 1/64 s a frame, ten seconds of freeze and seventeen of magnet count down to exactly 0,
// which means none: both end there.
TEST_F(BonusTest, CountdownsThatLandOnZeroEnd) {
    HelloWorld& s = startStillRound(1.0f / 64);
    s.specialChance = 0;
    move(s.egg->getPosition());
    show(-2, touchingAt(0.5f));
    frames(1);
    show(-1, touchingAt(0.5f));
    frames(1);
    for (int frame = 0; frame < 17 * 64 && s.magnetLeft > 0; ++frame)
        followEgg(1);
    ASSERT_EQ(s.freezeLeft, 0);
    ASSERT_EQ(s.magnetLeft, 0);
    followEgg(2);
    EXPECT_FALSE(s.freezeBar->isVisible());
    EXPECT_FALSE(s.magnetBar->isVisible());
    EXPECT_FLOAT_EQ(s.eggArmature->getAnimation()->getSpeedScale(), 1);
}

TEST_F(BonusTest, TheFreezeEndsWithTheSpeedRestoredAndBothBarsStack) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    show(-2, touchingAt(0.5f));
    frames(1);
    show(-1, touchingAt(0.5f));
    frames(1);
    followEgg(1);
    EXPECT_EQ(s.freezeBar->getPosition(), s.barPlaces[0]);
    EXPECT_EQ(s.magnetBar->getPosition(), s.barPlaces[1]);
    s.freezeLeft = 0.01f;
    s.speed = 100;
    s.targetSpeed = 150;
    followEgg(1);
    EXPECT_FALSE(s.freezeBar->isVisible());
    EXPECT_FLOAT_EQ(s.eggArmature->getAnimation()->getSpeedScale(), 1);
    EXPECT_EQ(s.magnetBar->getPosition(), s.barPlaces[0]);
}

TEST_F(BonusTest, AnUntakenBonusBlinksThenExpires) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    Bonus& b = appear();
    EXPECT_NE(b.sprite->getActionByTag(140), nullptr);
    b.timer = 0.01f;
    followEgg(2);
    EXPECT_EQ(b.sprite->getActionByTag(140), nullptr);  // the idle pulse gave way
    EXPECT_GT(b.sprite->getNumberOfRunningActions(), 0u);
    followEgg(170);
    EXPECT_TRUE(b.sprite->isVisible());
    followEgg(20);
    EXPECT_FALSE(b.sprite->isVisible());
    EXPECT_GT(b.timer, 4);  // emptied, and already waiting for its next bonus
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(audio->effectsPlayed().back(), kExpirySound);
}

TEST_F(BonusTest, TakingABlinkingBonusCancelsItsPendingCalls) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    Bonus& b = appear();
    b.timer = 0.01f;
    followEgg(2);
    tap(b.sprite->getPosition());
    EXPECT_EQ(s.money, 2);
    // The slot takes its next coin; the old calls must not hide it or play the expiry pop.
    show(1, {s.W - 200, s.egg->getPositionY() + 600});
    audio->clear();
    followEgg(200);
    EXPECT_TRUE(b.sprite->isVisible());
    for (const std::string& effect : audio->effectsPlayed())
        EXPECT_NE(effect, kExpirySound);
}

TEST_F(BonusTest, ABonusWithNoRoomWaitsForALaterFrame) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    Bonus& b = s.bonuses[0];
    b.timer = 0;
    s.egg->setContentSize({4000, 4000});  // no place in the field is far enough from it
    followEgg(3);
    EXPECT_FALSE(b.sprite->isVisible());
    EXPECT_NE(b.kind, 0);
    s.egg->setContentSize(s.laggingHitArea->getContentSize());
    // It comes at the latest after one more wait.
    for (int frame = 0; frame < 16 * 60 && !b.sprite->isVisible(); ++frame)
        followEgg(1);
    EXPECT_TRUE(b.sprite->isVisible());
}

TEST_F(BonusTest, TheExplosionHidesEveryBonusWithItsBurst) {
    HelloWorld& s = startStillRound();
    move(s.egg->getPosition());
    Bonus& b = show(1, {200, s.egg->getPositionY() + 600});
    lift(finger);
    frames(1);
    runUntilExploded();
    EXPECT_FALSE(b.sprite->isVisible());
    EXPECT_TRUE(s.coinBursts[0]->isVisible());
    EXPECT_EQ(b.kind, 0);
}
}  // namespace
