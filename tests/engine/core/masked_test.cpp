// Masked numbers: the plain value on every read, a fresh mask on every write, and no
// effect on the game's random draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "engine/core/masked.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// The bytes a memory scanner would see.
template <class T>
std::string bytesOf(const Masked<T>& m) {
    std::string bytes(sizeof m, '\0');
    std::memcpy(bytes.data(), &m, sizeof m);
    return bytes;
}

template <class T>
class MaskedTest : public ::testing::Test {};
using MaskedTypes = ::testing::Types<int, int64_t, float>;
TYPED_TEST_SUITE(MaskedTest, MaskedTypes);

TYPED_TEST(MaskedTest, ReadsBackEveryValue) {
    using T = TypeParam;
    using Limits = std::numeric_limits<T>;
    for (T value : {T(0), T(1), T(-1), T(42), Limits::max(), Limits::lowest(), Limits::min()}) {
        Masked<T> m(value);
        EXPECT_EQ(m.get(), value);
        EXPECT_EQ(static_cast<T>(m), value);
        Masked<T> copy = m;
        EXPECT_EQ(copy.get(), value);
        m = T(7);
        EXPECT_EQ(m.get(), T(7));
    }
    Masked<T> sum(T(10));
    sum += T(5);
    sum -= T(2);
    EXPECT_EQ(sum.get(), T(13));
}

TYPED_TEST(MaskedTest, EveryWriteDrawsAFreshMask) {
    using T = TypeParam;
    Masked<T> m(T(60));
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        m = T(60);  // the same value each time
        seen.insert(bytesOf(m));
    }
    EXPECT_EQ(seen.size(), 50u);
    // The plain value never sits in memory as it is.
    T plain = T(60);
    std::string plainBytes(reinterpret_cast<const char*>(&plain), sizeof plain);
    EXPECT_EQ(bytesOf(m).find(plainBytes), std::string::npos);
}

TEST(Masked, KeepsFloatSpecialValues) {
    Masked<float> m(-0.0f);
    EXPECT_TRUE(std::signbit(m.get()));
    m = std::numeric_limits<float>::infinity();
    EXPECT_EQ(m.get(), std::numeric_limits<float>::infinity());
    m = std::nanf("");
    EXPECT_TRUE(std::isnan(m.get()));
}

TEST(Masked, MaskingLeavesTheSharedGeneratorAlone) {
    random::seed(99);
    std::mt19937 reference(99);
    for (int i = 0; i < 20; ++i) {
        Masked<int> coins(i);
        coins += 2;
        EXPECT_EQ(random::generator()(), reference());
    }
    std::srand(5);
    int expected = std::rand();
    std::srand(5);
    Masked<int64_t> big(1);
    big = 2;
    EXPECT_EQ(std::rand(), expected);
}

}  // namespace
}  // namespace engine
