/*
 * Draws from seeded sources and checks the bounds of a range and that a seed repeats its sequence.
 */
#include "engine/core/RandomSource.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(RandomSource, IntegerDrawIncludesTheLowerBoundAndExcludesTheUpper) {
    RandomSource random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(3, 6));
    // With 2000 draws over three values, missing one by chance is practically impossible.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its lower bound";
}

TEST(RandomSource, FloatDrawStaysWithinBothEnds) {
    RandomSource random(7);
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomSource, TheSameSeedGivesTheSameDraws) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One differing draw in 50 is enough, since two seeds may agree now and then.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
