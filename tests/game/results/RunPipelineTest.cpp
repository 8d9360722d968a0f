// What the end of a run does alike in every experiment, over a table of the three: the run goes
// into its history and the preference store in the frame it ends, each of the two envelopes (and
// an IAT run's trial record) is posted once, and without a portal code nothing is posted while the run is still stored. Each
// experiment's own texts are checked in its own pipeline test.
#include "game/results/PersistentData.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/game/iat/IatSceneFixture.h"
#include "tests/game/results/PipelineRig.h"
#include "tests/game/search/SearchSceneFixture.h"
#include "tests/game/stroop/StroopSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace game;

namespace {

// One experiment's scene with a run that its results screen is about to end.
class ExperimentRun {
public:
    virtual ~ExperimentRun() = default;
    virtual engine::testing::TestEngine& Engine() = 0;
    virtual void Finish() = 0;
    virtual std::size_t HistorySize() = 0;
};

class SearchRun : public ExperimentRun {
public:
    SearchRun() { scene.engine.CreateObject("persistentData").AddComponent<PersistentData>(); }
    engine::testing::TestEngine& Engine() override { return scene.engine; }
    void Finish() override {
        scene.recorder->SetDefaultType("M");
        scene.recorder->SaveTest(PatternType::Alphanumeric, true, true, 640, 4);
        scene.recorder->EndRun();
    }
    std::size_t HistorySize() override { return PersistentData::instance->patternWrapper.myList.size(); }

private:
    searchtest::SearchScene scene;
};

class StroopRun : public ExperimentRun {
public:
    engine::testing::TestEngine& Engine() override { return scene.engine; }
    void Finish() override {
        scene.Recorder().SaveTest(1, 640, false, 0, 0, TestType::MatchesUSD);
        scene.Recorder().EndRun();
    }
    std::size_t HistorySize() override { return PersistentData::instance->stroopWrapper.myList.size(); }

private:
    stroopfixture::StroopScene scene;
};

class IatRun : public ExperimentRun {
public:
    engine::testing::TestEngine& Engine() override { return scene.engine; }
    void Finish() override {
        scene.recorder->SaveTest(700, true, Pattern::MSciVsFArt);
        scene.recorder->SaveDScore(2, 0.456);
    }
    std::size_t HistorySize() override { return PersistentData::instance->iatWrapper.myList.size(); }

private:
    iattest::IatScene scene;
};

struct Experiment {
    const char* name;
    const char* historyKey;
    std::size_t trialRecords;  // the app's own record after the envelopes: the IAT's trials
    std::function<std::unique_ptr<ExperimentRun>()> make;
};

const Experiment EXPERIMENTS[] = {
    {"VisualSearch", PersistentData::PATTERN_KEY, 0, [] { return std::make_unique<SearchRun>(); }},
    {"Stroop", PersistentData::STROOP_KEY, 0, [] { return std::make_unique<StroopRun>(); }},
    {"ImplicitAssociation", PersistentData::IAT_KEY, 1, [] { return std::make_unique<IatRun>(); }},
};

class RunPipelineTest : public testing::TestWithParam<Experiment> {
protected:
    fixture::Services services;
    std::unique_ptr<ExperimentRun> run = GetParam().make();

    RunPipelineTest() { pipelinerig::JoinClass(run->Engine(), "sam", "A"); }
    engine::PreferenceStore& Prefs() { return run->Engine()->Prefs(); }
};

TEST_P(RunPipelineTest, TheRunIsStoredAsItEndsAndEachEnvelopeIsPostedOnce) {
    run->Finish();
    // At once, in the frame that ended the run: the posts only start there.
    EXPECT_EQ(run->HistorySize(), 1u);
    EXPECT_TRUE(Prefs().HasKey(GetParam().historyKey));
    const std::size_t posts = 2 + GetParam().trialRecords;
    ASSERT_TRUE(fixture::StepUntil(run->Engine(), [&] { return services.Requests().size() >= posts; }));
    run->Engine().StepFrames(20);
    EXPECT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/iat-trials").size(), GetParam().trialRecords);
    EXPECT_EQ(services.Requests().size(), posts);
}

TEST_P(RunPipelineTest, WithoutAPortalCodeNothingIsPostedButTheRunIsStored) {
    Prefs().DeleteKey("ClassCode");
    run->Finish();
    run->Engine().StepFrames(20);
    EXPECT_EQ(run->Engine().Logs().Count("No ClassCode detected"), 2u);
    EXPECT_TRUE(services.Requests().empty());
    EXPECT_EQ(run->HistorySize(), 1u);
    EXPECT_TRUE(Prefs().HasKey(GetParam().historyKey));
}

INSTANTIATE_TEST_SUITE_P(EveryExperiment, RunPipelineTest, testing::ValuesIn(EXPERIMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
