// The shared generator's integer draws are pinned: a seed gives these integers whatever C++
// library the game is built with (the desktop's, the browser's and the phone's differ in
// std::uniform_int_distribution), so a seeded game starts the same everywhere.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

namespace {

struct Draws {
    int low, high;
    std::vector<int> expected;  // the first draws after seeding with 20240607
};

TEST(RandomTest, IntegerDrawsArePinnedForASeed) {
    const Draws cases[] = {
        {0, 4, {4, 0, 2, 3, 2, 3}},
        {30, 70, {67, 37, 46, 59, 49, 57}},
        {-5, 5, {5, -3, -1, 2, 0, 2}},
        {7, 7, {7, 7, 7, 7, 7, 7}},  // one value: still one draw each
        {0, 2147483646, {1963601905, 398517901, 865045900, 1556304093, 1036472581, 1442954524}},
    };
    for (const Draws& draws : cases) {
        engine::random::seed(20240607);
        std::vector<int> drawn;
        for (size_t i = 0; i < draws.expected.size(); ++i)
            drawn.push_back(engine::random::uniformInt(draws.low, draws.high));
        EXPECT_EQ(drawn, draws.expected) << "[" << draws.low << ", " << draws.high << "]";
    }
}

TEST(RandomTest, TheWholeIntRangeTakesTheDrawAsItIs) {
    engine::random::seed(5);
    uint32_t raw = engine::random::generator()();
    engine::random::seed(5);
    EXPECT_EQ(uint32_t(engine::random::uniformInt(INT32_MIN, INT32_MAX)), raw + 0x80000000u);
}

}  // namespace
