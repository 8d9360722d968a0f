// The standard improved score against hand-computed tables.
#include "game/iat/ImprovedDScore.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

std::vector<IATest> Part(Pattern pattern, std::initializer_list<float> times) {
    std::vector<IATest> tests;
    for (float time : times) tests.push_back({time, true, pattern});
    return tests;
}

std::vector<IATest> Join(std::initializer_list<std::vector<IATest>> parts) {
    std::vector<IATest> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// By hand, parts in answering order 3, 4, 6, 7:
//   part 3 {600 700 800} mean 700, part 6 {800 900 1000} mean 900; all six: mean 800, squares
//   40000 10000 0 0 10000 40000, sample variance 100000 / 5 = 20000, SD 141.421356
//   → (700 − 900) / 141.421356 = −1.414214
//   part 4 {500 20000 700}: 20000 is dropped, mean 600; part 7 {700 900} mean 800; all four: mean
//   700, squares 40000 0 0 40000, variance 80000 / 3, SD 163.299316 → −200 / 163.299316 = −1.224745
//   D = (−1.414214 − 1.224745) / 2 = −1.319479
TEST(ImprovedDScore, MatchesTheHandComputedTable) {
    const auto records = Join({Part(Pattern::MSciVsFArt, {600, 700, 800}), Part(Pattern::FArtVsMSci, {500, 20000, 700}),
                               Part(Pattern::MArtVsFSci, {800, 900, 1000}), Part(Pattern::FSciVsMArt, {700, 900})});
    const ImprovedScore score = ImprovedDScore::Compute(records);
    EXPECT_NEAR(score.d, -1.319479, 1e-6);
    EXPECT_EQ(score.dropped, 1);
    EXPECT_EQ(score.trials, 11);
    EXPECT_EQ(score.fast, 0);
    EXPECT_FALSE(score.tooFast);
    EXPECT_NEAR(ImprovedDScore::SampleDeviation({600, 700, 800, 800, 900, 1000}), 141.421356, 1e-6);
}

TEST(ImprovedDScore, ATrialOfExactlyTenSecondsStaysAndWrongFirstPressesAreNotPenalised) {
    auto records = Join({Part(Pattern::FArtVsMSci, {600, 10000}), Part(Pattern::MSciVsFArt, {600, 800}),
                         Part(Pattern::FSciVsMArt, {700, 900}), Part(Pattern::MArtVsFSci, {700, 900})});
    records[1].isCorrect = false;
    const ImprovedScore score = ImprovedDScore::Compute(records);
    EXPECT_EQ(score.dropped, 0);
    // part 3 {600 10000} mean 5300 vs part 6 {700 900} mean 800: SD of the four 4635.0117, 4500 / 4635.0117
    // part 4 {600 800} mean 700 vs part 7 {700 900} mean 800: SD of the four 129.0994, −100 / 129.0994
    EXPECT_NEAR(score.d, (4500 / 4635.011686 - 100 / 129.099445) / 2, 1e-5);
}

TEST(ImprovedDScore, MoreThanATenthOfTrialsUnderThreeHundredMillisecondsIsFlagged) {
    const struct {
        std::initializer_list<float> part3;
        bool flagged;
    } cases[] = {{{250, 600, 700}, false}, {{250, 299, 700}, true}, {{300, 600, 700}, false}};
    for (const auto& c : cases) {
        // 10 trials in all: one fast trial is 10%, which is not more than a tenth.
        const auto records = Join({Part(Pattern::MSciVsFArt, c.part3), Part(Pattern::FArtVsMSci, {600, 700}),
                                   Part(Pattern::MArtVsFSci, {600, 700, 800}), Part(Pattern::FSciVsMArt, {600, 700})});
        EXPECT_EQ(ImprovedDScore::Compute(records).tooFast, c.flagged) << *c.part3.begin() << " " << *(c.part3.begin() + 1);
    }
}

TEST(ImprovedDScore, AMissingPartOrEqualTimesGiveNoScore) {
    EXPECT_TRUE(std::isnan(ImprovedDScore::Compute({}).d));
    EXPECT_TRUE(std::isnan(ImprovedDScore::Compute(Join({Part(Pattern::MSciVsFArt, {600, 700}), Part(Pattern::FArtVsMSci, {600, 700}),
                                                          Part(Pattern::MArtVsFSci, {600, 700})}))
                               .d));
    EXPECT_TRUE(std::isnan(ImprovedDScore::Compute(Join({Part(Pattern::MSciVsFArt, {600, 600}), Part(Pattern::FArtVsMSci, {600, 700}),
                                                          Part(Pattern::MArtVsFSci, {600, 600}), Part(Pattern::FSciVsMArt, {600, 700})}))
                               .d));
}

}  // namespace
