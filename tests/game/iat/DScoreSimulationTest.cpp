// Simulated students, to show what the D score measures. Each student answers the four recorded
// parts in the order the test gives them (part 3's coin picking which "together" pattern comes
// first), with normal spread around 750 ms, a few wrong first presses and a rare slow trial.
// A student who sorts faster when male and science share a side must get a clearly negative
// score, one who sorts faster when female and science share a side a clearly positive one, and
// one with no preference a score near 0. The score as first written, with its second difference
// taken the other way round (MArtVsFSci − FArtVsMSci), cancels the effect; it is computed here
// from the same fields to show that.
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IADataController.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

using namespace game;

namespace {

struct Scores {
    double mended = 0;      // the app's score
    double asWritten = 0;   // with the second difference turned the other way
    double improved = 0;    // the standard improved score
};

bool Together(Pattern pattern) { return pattern == Pattern::MSciVsFArt || pattern == Pattern::FArtVsMSci; }

// advantage: how many ms faster the student is with male beside science (negative: slower).
std::vector<IATest> SimulatedStudent(std::mt19937& random, float advantage) {
    std::normal_distribution<float> spread(750, 160);
    std::bernoulli_distribution wrong(0.07), slow(0.01), coin(0.5);
    const bool coin3 = coin(random), coin6 = coin(random);
    const Pattern parts[] = {coin3 ? Pattern::FArtVsMSci : Pattern::MSciVsFArt, coin3 ? Pattern::MSciVsFArt : Pattern::FArtVsMSci,
                             coin6 ? Pattern::FSciVsMArt : Pattern::MArtVsFSci, coin6 ? Pattern::MArtVsFSci : Pattern::FSciVsMArt};
    std::vector<IATest> tests;
    for (Pattern pattern : parts) {
        for (int trial = 0; trial < 15; ++trial) {
            float time = spread(random) + (Together(pattern) ? -advantage / 2 : advantage / 2);
            const bool correct = !wrong(random);
            if (!correct) time += 400;  // finding and pressing the other side
            if (slow(random)) time += 10000;
            tests.push_back({std::max(time, 250.0f), correct, pattern});
        }
    }
    return tests;
}

Scores Score(engine::testing::TestEngine& engine, std::vector<IATest> tests) {
    engine::SceneObject& student = engine.CreateObject("student");
    IADataController& recorder = student.AddComponent<IADataController>();
    DisplayIAResults& results = student.AddComponent<DisplayIAResults>();
    recorder.tests = tests;
    Scores scores;
    scores.improved = ImprovedDScore::Compute(tests).d;
    results.DisplayResults();
    scores.mended = results.finalResult;
    const float secondAsWritten = (results.avgResponseTimes[2] - results.avgResponseTimes[3]) / results.pooledSD2;
    scores.asWritten = (results.meanDifference[0] / results.pooledSD + secondAsWritten) / 2;
    engine::Destroy(&student);
    engine.Step();
    return scores;
}

struct Summary {
    double mended = 0, asWritten = 0, improved = 0;
    double negativeShare = 0;
};

Summary Simulate(float advantage, int students) {
    engine::testing::TestEngine engine;
    std::mt19937 random(20240601);
    Summary summary;
    int negative = 0;
    for (int i = 0; i < students; ++i) {
        const Scores s = Score(engine, SimulatedStudent(random, advantage));
        summary.mended += s.mended / students;
        summary.asWritten += s.asWritten / students;
        summary.improved += s.improved / students;
        if (s.mended < 0) ++negative;
    }
    summary.negativeShare = static_cast<double>(negative) / students;
    std::printf("advantage %+5.0f ms: mean D %+.3f (as first written %+.3f), improved D %+.3f, %3.0f%% negative\n",
                advantage, summary.mended, summary.asWritten, summary.improved, 100 * summary.negativeShare);
    return summary;
}

constexpr int STUDENTS = 300;

TEST(DScoreSimulation, MaleBesideScienceEasierGivesAClearlyNegativeScore) {
    const Summary s = Simulate(100, STUDENTS);
    EXPECT_LT(s.mended, -0.2);
    EXPECT_GT(s.negativeShare, 0.75);
    EXPECT_LT(s.improved, -0.25) << "the standard scoring agrees in sign";
    EXPECT_LT(std::fabs(s.asWritten), 0.05) << "the score as first written cancels the effect";
}

TEST(DScoreSimulation, FemaleBesideScienceEasierGivesAClearlyPositiveScore) {
    const Summary s = Simulate(-200, STUDENTS);
    EXPECT_GT(s.mended, 0.4);
    EXPECT_LT(s.negativeShare, 0.1);
    EXPECT_GT(s.improved, 0.5);
    EXPECT_LT(std::fabs(s.asWritten), 0.05);
}

TEST(DScoreSimulation, NoAssociationGivesAScoreNearZero) {
    const Summary s = Simulate(0, STUDENTS);
    EXPECT_LT(std::fabs(s.mended), 0.05);
    EXPECT_LT(std::fabs(s.improved), 0.05);
    EXPECT_GT(s.negativeShare, 0.35);
    EXPECT_LT(s.negativeShare, 0.65);
}

}  // namespace
