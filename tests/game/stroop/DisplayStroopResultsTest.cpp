// The Stroop results chart: the records grouped by kind of trial, each bar the mean of its kind in
// units of 6.451613 ms up to 310 (2000 ms), cut bars marked, the means and the count of right
// answers written out.
#include "game/results/PersistentData.h"
#include "game/ui/LabelText.h"
#include "tests/game/stroop/StroopSceneFixture.h"

#include <gtest/gtest.h>

using namespace game;
using stroopfixture::StroopScene;

namespace {

float Height(const engine::Ref<engine::SceneObject>& bar) { return bar->Transform().sizeDelta.y; }
std::string MeanOn(const engine::Ref<engine::SceneObject>& bar) { return LabelText(*bar->FindPath("mean")); }
bool Cut(const engine::Ref<engine::SceneObject>& bar) { return bar->FindPath("break")->ActiveSelf(); }

// Saves records of a kind with these times (the kind fixes the orientation and the match).
void Save(StroopScene& scene, TestType type, std::initializer_list<float> times, int correct = 1) {
    const TestTypeTraits traits = TraitsOf(type);
    for (float time : times) scene.Recorder().SaveTest(correct, time, false, traits.wordOrder, traits.match, type);
}

TEST(DisplayStroopResults, AFullRunDrawsFourBarsAndCountsTheRightAnswers) {
    StroopScene scene(5);
    scene.Controller().SpawnExperiment();
    for (int trial = 0; trial < StroopPatternController::NUM_TRIALS; ++trial) scene.AnswerAfter(20 + trial * 3, trial % 4 != 0);
    ASSERT_TRUE(scene.ResultsShown());
    DisplayStroopResults& display = scene.Display();
    for (const auto* bars : {&display.rightSideUpBars, &display.upsideDownBars})
        for (const auto& bar : *bars) {
            EXPECT_GT(Height(bar), 0);
            const std::string mean = MeanOn(bar);
            ASSERT_GE(mean.size(), 4u);
            EXPECT_EQ(mean[mean.size() - 3], '.') << mean;
        }
    EXPECT_EQ(display.correctText->Content(), "15 of 20 right");
}

TEST(DisplayStroopResults, EachBarShowsTheMeanOfItsKindInUnitsOfTheDivisor) {
    StroopScene scene;
    Save(scene, TestType::MatchesRSU, {900, 1100});       // mean 1000
    Save(scene, TestType::MatchesUSD, {2000, 2600});      // mean 2300: cut at the top
    Save(scene, TestType::NotMatchRSU, {645.1613f});      // 100 units
    Save(scene, TestType::NotMatchUSD, {2000}, 0);        // exactly the top
    scene.Display().DisplayResults();
    DisplayStroopResults& display = scene.Display();
    EXPECT_NEAR(Height(display.rightSideUpBars[0]), 155.0f, 0.01f);
    EXPECT_EQ(Height(display.upsideDownBars[0]), 310.0f);
    EXPECT_NEAR(Height(display.rightSideUpBars[1]), 100.0f, 0.01f);
    EXPECT_NEAR(Height(display.upsideDownBars[1]), 310.0f, 0.01f);
    EXPECT_EQ(MeanOn(display.rightSideUpBars[0]), "1000.00");
    EXPECT_EQ(MeanOn(display.upsideDownBars[0]), "2300.00");
    EXPECT_EQ(MeanOn(display.rightSideUpBars[1]), "645.16");
    EXPECT_FALSE(Cut(display.rightSideUpBars[0]));
    EXPECT_TRUE(Cut(display.upsideDownBars[0]));
    EXPECT_EQ(display.correctText->Content(), "5 of 6 right");
    EXPECT_TRUE(scene.ResultsShown());
}

TEST(DisplayStroopResults, AKindWithNoRecordsHasAnEmptyBar) {
    StroopScene scene;
    Save(scene, TestType::MatchesRSU, {500});
    scene.Display().DisplayResults();
    EXPECT_NEAR(Height(scene.Display().rightSideUpBars[0]), 500 / DisplayStroopResults::DIVISOR, 0.01f);
    EXPECT_EQ(Height(scene.Display().upsideDownBars[0]), 0);
    EXPECT_EQ(MeanOn(scene.Display().upsideDownBars[1]), "");
    EXPECT_EQ(DisplayStroopResults::ReturnAvg({1, 2, 4}), 7.0f / 3);
}

TEST(DisplayStroopResults, EndingTheRunRunsThePipelineInEitherTask) {
    for (bool wordTask : {false, true}) {
        StroopScene scene;
        if (wordTask) scene.Controller().SetTestType();
        Save(scene, TestType::NotMatchUSD, {640});
        scene.Recorder().EndRun();
        EXPECT_EQ(scene.Recorder().ReturnTests().size(), 1u);
        EXPECT_EQ(scene.engine.Logs().Count("saving stroop"), 1u);
        // This scene has the history but no upload hub: the run is stored all the same.
        PersistentData& history = *PersistentData::instance.Get();
        ASSERT_EQ(history.stroopWrapper.myList.size(), 1u);
        EXPECT_EQ(history.currentStroopSave.treatment, wordTask ? "match_word" : "match_color");
        EXPECT_EQ(history.currentStroopSave.responseTime, 640);
    }
}

}  // namespace
