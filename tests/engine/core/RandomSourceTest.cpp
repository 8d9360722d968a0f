#include "engine/core/RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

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

// The draws come from the generator's standard output by the engine's own arithmetic, so a seed
// gives these numbers whichever standard library the build has (the browser build's is not the
// desktop's, and their distributions draw differently).
TEST(RandomSource, ASeedGivesTheseDrawsOnEveryBuild) {
    RandomSource random(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 1000));
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(random.Range(-1.0f, 1.0f));
    // Worked out by hand from the generator's outputs for seed 42 (a rejection draw below 1000,
    // then 2^24 + 1 steps over [-1, 1]).
    EXPECT_EQ(ints, (std::vector<int>{406, 824, 450, 662, 381, 428, 536, 144}));
    EXPECT_EQ(floats, (std::vector<float>{-0.771098614f, 0.22659409f, -0.555987f}));
    EXPECT_NEAR(random.Normal(10, 2), 7.98677773528862, 1e-12);
}

TEST(RandomSource, NormalDrawsHaveTheirMeanAndSpread) {
    RandomSource random(9);
    double sum = 0, squares = 0;
    constexpr int N = 20000;
    for (int i = 0; i < N; ++i) {
        const double v = random.Normal(5, 3);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / N;
    EXPECT_NEAR(mean, 5, 0.1);
    EXPECT_NEAR(std::sqrt(squares / N - mean * mean), 3, 0.1);
}
