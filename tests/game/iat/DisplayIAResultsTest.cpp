// The D score from the recorded trials: a hand-computed score, the 600 ms penalty of wrong and
// slow trials, the markers a score enables, what a pooled deviation of 0 shows and stores, and
// the text that SaveDScore stores.
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IADataController.h"
#include "game/ui/ScoreText.h"
#include "tests/game/iat/IatSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using iattest::IatScene;

namespace {

// Fifteen trials of a pattern: five at each of the three times.
void AddThrees(std::vector<IATest>& tests, Pattern pattern, float a, float b, float c) {
    for (float time : {a, b, c})
        for (int i = 0; i < 5; ++i) tests.push_back({time, true, pattern});
}

std::vector<int> ShownMarkers(const IatScene& scene) {
    std::vector<int> shown;
    for (int i = 0; i < DisplayIAResults::MARKERS; ++i)
        if (scene.results->lines[static_cast<std::size_t>(i)]->ActiveSelf()) shown.push_back(i);
    return shown;
}

// By hand: every pattern's population deviation is sqrt(2 × 5 × 100² / 15) = 81.6497 ms, so both
// pooled deviations are 81.6497.
//   male beside science, science left:  MSciVsFArt 600 − FSciVsMArt 800 = −200 → −2.449490
//   male beside science, arts left:     FArtVsMSci 650 − MArtVsFSci 700 =  −50 → −0.612372
//   D = (−2.449490 − 0.612372) / 2 = −1.530931
TEST(DisplayIAResults, AFixedSetOfSixtyRecordsGivesTheHandComputedScore) {
    IatScene scene;
    AddThrees(scene.recorder->tests, Pattern::MSciVsFArt, 500, 600, 700);
    AddThrees(scene.recorder->tests, Pattern::FArtVsMSci, 550, 650, 750);
    AddThrees(scene.recorder->tests, Pattern::MArtVsFSci, 600, 700, 800);
    AddThrees(scene.recorder->tests, Pattern::FSciVsMArt, 700, 800, 900);
    scene.results->DisplayResults();
    DisplayIAResults& r = *scene.results;
    EXPECT_FLOAT_EQ(r.avgResponseTimes[0], 600);
    EXPECT_FLOAT_EQ(r.avgResponseTimes[1], 800);
    EXPECT_FLOAT_EQ(r.avgResponseTimes[2], 700);
    EXPECT_FLOAT_EQ(r.avgResponseTimes[3], 650);
    EXPECT_FLOAT_EQ(r.meanDifference[0], -200);
    EXPECT_FLOAT_EQ(r.meanDifference[1], -50);
    EXPECT_NEAR(r.MSciVsFArtSD, 81.6497f, 0.001f);
    EXPECT_NEAR(r.pooledSD, 81.6497f, 0.001f);
    EXPECT_NEAR(r.pooledSD2, 81.6497f, 0.001f);
    EXPECT_NEAR(r.finalResult, -1.530931, 1e-5);
    EXPECT_EQ(scene.TextOf(r.word), "-1.53");
    EXPECT_EQ(scene.recorder->D.DScore, "-1.53") << "shown and saved alike";
    EXPECT_EQ(ShownMarkers(scene), (std::vector<int>{0})) << "-1.53 lies beyond the male-with-science end";
    EXPECT_TRUE(scene.resultsPanel->ActiveSelf());
    EXPECT_EQ(r.correctResults[0].size(), 15u);
}

TEST(DisplayIAResults, AWrongFirstPressOrATrialOfTenSecondsCountsWithSixHundredMillisecondsAdded) {
    IatScene scene;
    auto& tests = scene.recorder->tests;
    AddThrees(tests, Pattern::MSciVsFArt, 500, 600, 700);
    tests[0].responseTime = 10000;      // exactly the limit: penalised
    tests[1].responseTime = 9999.5f;    // just under: kept as it is
    tests[2].isCorrect = false;         // a wrong press first
    AddThrees(tests, Pattern::FSciVsMArt, 700, 800, 900);
    AddThrees(tests, Pattern::MArtVsFSci, 600, 700, 800);
    AddThrees(tests, Pattern::FArtVsMSci, 550, 650, 750);
    const IatDetails before = IatDetails::Of(tests);
    scene.results->DisplayResults();
    const std::vector<float>& times = scene.results->MSciVsFArt;
    ASSERT_EQ(times.size(), 15u);
    EXPECT_FLOAT_EQ(times[0], 10600);
    EXPECT_FLOAT_EQ(times[1], 9999.5f);
    EXPECT_FLOAT_EQ(times[2], 1100);
    EXPECT_FLOAT_EQ(tests[0].responseTime, 10600) << "the penalty is added to the records in place";
    EXPECT_EQ(scene.results->correctResults[0].size(), 13u);
    const float mean = (10600 + 9999.5f + 1100 + 2 * 500 + 5 * 600 + 5 * 700) / 15;
    EXPECT_NEAR(scene.results->avgResponseTimes[0], mean, 0.01f);
    // The teacher's details read the times as answered.
    EXPECT_EQ(scene.results->Details().patterns[0].errors, 1);
    EXPECT_EQ(scene.results->Details().patterns[0].slow, 1);
    EXPECT_NEAR(scene.results->Details().patterns[0].meanTime, before.patterns[0].meanTime, 1e-6);
    EXPECT_NEAR(before.patterns[0].meanTime, (10000 + 9999.5 + 500 + 2 * 500 + 5 * 600 + 5 * 700) / 15, 1e-3);
}

struct MarkerCase {
    double score;
    std::vector<int> markers;
};

// The scale is symmetric about its centre marker 9, the no-difference band (under 0.15 either
// way); a negative score (male with science easier) lights the left half, a positive one the
// right, and the end markers take everything beyond 1.35.
TEST(DisplayIAResults, EachFiniteScoreLightsOneMarkerOnTheSideItsSignMeans) {
    const MarkerCase cases[] = {
        {-3, {0}},     {-1.5, {0}},  {-0.14, {9}}, {0.0, {9}},   {0.14, {9}},  {1.5, {18}},   {3, {18}},
        {-1e9, {0}},   {1e9, {18}},  {0.15, {10}}, {-0.15, {8}}, {0.305, {11}}, {-0.25, {8}}, {1.349, {17}},
        {1.35, {18}},  {-1.35, {0}}, {-0.0, {9}},
        {std::nan(""), {}}, {INFINITY, {}}, {-INFINITY, {}},
    };
    for (const MarkerCase& c : cases) EXPECT_EQ(DisplayIAResults::MarkersFor(c.score), c.markers) << c.score;
    for (double score = 0.01; score < 2; score += 0.01) {
        const std::vector<int> right = DisplayIAResults::MarkersFor(score);
        const std::vector<int> left = DisplayIAResults::MarkersFor(-score);
        ASSERT_EQ(right.size(), 1u) << score;
        ASSERT_EQ(left.size(), 1u) << -score;
        EXPECT_EQ(left[0], DisplayIAResults::MARKERS - 1 - right[0]) << score;
        EXPECT_GE(right[0], 9) << score;
    }

    IatScene scene;
    AddThrees(scene.recorder->tests, Pattern::MSciVsFArt, 500, 600, 700);
    AddThrees(scene.recorder->tests, Pattern::FSciVsMArt, 500, 600, 700);
    AddThrees(scene.recorder->tests, Pattern::MArtVsFSci, 500, 600, 700);
    AddThrees(scene.recorder->tests, Pattern::FArtVsMSci, 500, 600, 700);
    EXPECT_TRUE(ShownMarkers(scene).empty()) << "all markers start hidden";
    scene.results->DisplayResults();
    EXPECT_EQ(scene.results->finalResult, 0);
    EXPECT_EQ(ShownMarkers(scene), (std::vector<int>{9}));
    EXPECT_EQ(scene.TextOf(scene.results->word), "0.00");
}

// Sixty answers of exactly 44 frames each, timed as the recorder times them: as differences of
// float readings of a clock that runs on, so that the same time differs in its last bits from
// trial to trial. The pooled deviations are that rounding, not a spread of times.
TEST(DisplayIAResults, EquallyFastAnswersTimedByTheClockGiveNoScoreAndNoMarker) {
    IatScene scene;
    double clock = 0;
    const double frame = 1.0 / 60;
    for (Pattern pattern : {Pattern::MSciVsFArt, Pattern::FArtVsMSci, Pattern::FSciVsMArt, Pattern::MArtVsFSci}) {
        for (int trial = 0; trial < 15; ++trial) {
            clock += 37 * frame;  // the part's instructions and the trials before
            const float spawned = static_cast<float>(clock);
            clock += 44 * frame;
            scene.recorder->tests.push_back(
                {IADataController::ReturnMilliseconds(spawned, static_cast<float>(clock)), true, pattern});
        }
    }
    scene.results->DisplayResults();
    const DisplayIAResults& r = *scene.results;
    ASSERT_GT(r.pooledSD + r.pooledSD2, 0) << "the case is the rounding one, not an exact 0";
    EXPECT_LT(r.pooledSD, 1);
    EXPECT_LT(r.pooledSD2, 1);
    EXPECT_FALSE(std::isfinite(r.finalResult)) << r.finalResult;
    EXPECT_EQ(scene.TextOf(r.word), DisplayIAResults::NO_SCORE_TEXT);
    EXPECT_TRUE(ShownMarkers(scene).empty());
    EXPECT_FALSE(std::isfinite(scene.history->currentIatSave.dScore));
}

// Every trial of both patterns of a pair equally fast: the pooled deviation is 0 and the score is
// not a number. The screen says so without a marker; the upload carries the text "0.00" gives;
// the history and the board stay sound with the entry in them.
TEST(DisplayIAResults, APooledDeviationOfZeroShowsNoScoreAndKeepsTheHistorySound) {
    for (const bool sameTime : {true, false}) {
        IatScene scene;
        scene.history->currentIatSave.dScore = -0.5f;
        scene.history->currentIatSave.playerID = "earlier";
        scene.history->AddIat();
        scene.history->currentIatSave.dScore = 0.25f;
        scene.history->AddIat();
        auto& tests = scene.recorder->tests;
        for (int i = 0; i < 15; ++i) tests.push_back({500, true, Pattern::MSciVsFArt});
        for (int i = 0; i < 15; ++i) tests.push_back({sameTime ? 500.0f : 650.0f, true, Pattern::FSciVsMArt});
        AddThrees(tests, Pattern::MArtVsFSci, 600, 700, 800);
        AddThrees(tests, Pattern::FArtVsMSci, 550, 650, 750);
        scene.results->DisplayResults();
        const double score = scene.results->finalResult;
        EXPECT_FALSE(std::isfinite(score));
        EXPECT_EQ(scene.TextOf(scene.results->word), DisplayIAResults::NO_SCORE_TEXT);
        EXPECT_TRUE(ShownMarkers(scene).empty());
        EXPECT_EQ(scene.recorder->D.DScore, sameTime ? "NaN" : "-Infinity");
        EXPECT_EQ(scene.recorder->D.ReturnJSON(), std::string(R"({"gender":0,"DScore":")") + (sameTime ? "NaN" : "-Infinity") + "\"}");

        // Sorted after every score, also once read back from the store, where it is null.
        const auto& list = scene.history->iatWrapper.myList;
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].dScore, -0.5f);
        EXPECT_EQ(list[1].dScore, 0.25f);
        EXPECT_FALSE(std::isfinite(list[2].dScore));
        const std::string stored = scene.engine->Prefs().GetString("Iat");
        EXPECT_NE(stored.find(R"("dScore":null)"), std::string::npos) << stored;
        scene.history->currentIatSave.dScore = 0.1f;
        scene.history->AddIat();
        std::vector<std::string> order;
        for (const auto& entry : scene.history->iatWrapper.myList) order.push_back(std::isfinite(entry.dScore) ? FormatScore(entry.dScore) : "none");
        EXPECT_EQ(order, (std::vector<std::string>{"-0.50", "0.10", "0.25", "none"}));
    }
}

TEST(IADataController, SaveDScoreStoresTwoDecimalsAndTheGenderAsText) {
    const struct {
        int gender;
        double score;
        const char* text;
    } cases[] = {{1, 0.456, "0.46"}, {2, -0.3, "-0.30"}, {0, 0.004, "0.00"}, {3, -0.004, "0.00"}, {1, 1.005, "1.00"}};
    for (const auto& c : cases) {
        IatScene scene;
        scene.recorder->SaveDScore(c.gender, c.score);
        EXPECT_EQ(scene.recorder->D.DScore, c.text) << c.score;
        EXPECT_EQ(scene.recorder->D.gender, c.gender);
        EXPECT_EQ(scene.history->currentIatSave.testType, std::to_string(c.gender));
        EXPECT_EQ(scene.history->currentIatSave.dScore, static_cast<float>(c.score));
        ASSERT_EQ(scene.history->iatWrapper.myList.size(), 1u);
    }
}

TEST(IADataController, ClearTestsOnAnEmptyListLeavesItEmpty) {
    IatScene scene;
    scene.recorder->ClearTests();
    EXPECT_TRUE(scene.recorder->ReturnTests().empty());
    scene.recorder->SaveTest(500, false, Pattern::FArtVsMSci);
    EXPECT_EQ(scene.recorder->ReturnTests().size(), 1u);
    EXPECT_EQ(IADataController::ReturnMilliseconds(1.5f, 2.25f), 750.0f);
}

}  // namespace
