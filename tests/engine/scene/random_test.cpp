/*
 * Checks the random generator's integer and float ranges, its repeatability for a seed, and the
 * widest integer range. Fixed seeds make each run draw the same numbers, so the statistical checks
 * cannot fail by chance.
 */
#include <gtest/gtest.h>

#include "engine/scene/random.h"

namespace {

TEST(RandomTest, RangesIncludeBothEndsAndRepeatForASeed) {
    engine::Random::Seed(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        sawMin |= v == 1;
        sawMax |= v == 6;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    int swapped = engine::Random::Range(5, 2);
    EXPECT_TRUE(swapped >= 2 && swapped <= 5);

    // Floats: the two ends are reachable in principle; check the closed interval and the spread.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float f = engine::Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // Evenly spread, 20000 draws put about 20 values below 0.001 and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);

    engine::Random::Seed(99);
    int a = engine::Random::Range(0, 1000000);
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    engine::Random::Seed(3);
    // This range holds 2^32 values, so its size does not fit in 32 bits.
    for (int i = 0; i < 100; ++i) (void)engine::Random::Range(INT32_MIN, INT32_MAX);
    SUCCEED();
}

}  // namespace
