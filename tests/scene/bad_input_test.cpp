// Bad input never breaks the round: a tampered save file, stray touches, keys at any time.
#include "engine/core/director.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"

namespace {
struct TamperCase {
    const char* name;
    const char* key;
    const char* text;
};
void PrintTo(const TamperCase& c, std::ostream* out) {
    *out << c.name;
}

class TamperedSaveTest : public SceneFixture, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedSaveTest, TheRoundPlaysToItsEnd) {
    saveBool("help", false);
    saveString(GetParam().key, GetParam().text);
    HelloWorld& s = launch();
    if (std::string(GetParam().key) == "egg") {
        EXPECT_EQ(s.eggIndex, 0);  // the first egg
    }
    startRound();
    followEgg(30);
    lift(finger);
    frames(1);
    runUntilExploded();
    EXPECT_TRUE(s.exploded);
    frames(60);
}

INSTANTIATE_TEST_SUITE_P(Saves, TamperedSaveTest,
                         ::testing::Values(TamperCase{"egg_too_large", "egg", "42"},
                                           TamperCase{"egg_negative", "egg", "-3"},
                                           TamperCase{"egg_not_a_number", "egg", "purple"},
                                           TamperCase{"money_negative", "money", "-50"},
                                           TamperCase{"money_huge", "money", "1e30"},
                                           TamperCase{"best_huge", "best", "3e38"},
                                           TamperCase{"best_not_a_number", "best", "nan"},
                                           TamperCase{"total_huge", "total", "1e30"}),
                         [](const ::testing::TestParamInfo<TamperCase>& info) {
                             return info.param.name;
                         });

using StrayInputTest = SceneFixture;

TEST_F(StrayInputTest, UnknownAndUnbegunTouchesAreIgnored) {
    saveBool("help", false);
    HelloWorld& s = launch();
    move({10, 10}, 7);
    lift({10, 10}, 8);
    driver->touchCancelled(9, {10, 10});
    frames(1);
    EXPECT_FALSE(s.running);
    startRound();
    press({30, 30}, 5);
    lift({30, 30}, 5);  // a finger that never held the egg
    lift({30, 30}, 6);  // and one that never was
    followEgg(2);
    EXPECT_TRUE(s.running);
}

TEST_F(StrayInputTest, KeysInEveryStateAreHandled) {
    HelloWorld& s = launch();
    const engine::KeyCode keys[] = {engine::KeyCode::Menu, engine::KeyCode::Space,
                                    engine::KeyCode::Enter, engine::KeyCode::Unknown};
    for (engine::KeyCode key : keys)
        driver->keyReleased(key);
    frames(1);  // the ready screen: each release asks whether to quit
    startRound();
    for (int i = 0; i < 6 * 60 && !s.hintPause; ++i)
        followEgg(1);
    ASSERT_TRUE(s.hintPause);
    driver->keyReleased(engine::KeyCode::Enter);  // during the tutorial hint
    followEgg(1);
    EXPECT_TRUE(s.hintPause);
    tap(s.bonuses[0].sprite->getPosition());
    ASSERT_FALSE(s.hintPause);
    lift(finger);
    driver->keyReleased(engine::KeyCode::Back);  // the loss wins: a fresh scene
    frames(45);
    EXPECT_NE(&scene(), &s);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}
}  // namespace
