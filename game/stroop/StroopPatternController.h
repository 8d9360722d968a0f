// Chooses and shows the Stroop trials: a colour word in one of six inks, upright or upside down,
// 20 trials in all, five of each kind in random order; then it ends the run and opens the results.
// It sits on the stimulus word's own object and takes the two task switches of the instruction
// screen.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FrameAudit.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/stroop/ExperimentColours.h"
#include "wire/TestType.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class StroopPatternController : public engine::Component {
public:
    static constexpr int NUM_TRIALS = 20;
    static constexpr int TRIALS_PER_TYPE = 5;
    static constexpr const char* SCENE_NAME = "Stroop";
    static constexpr const char* PANEL_TAG = "ExperimentPanel";

    static engine::Ref<StroopPatternController> instance;

    engine::Color fontColor;
    std::string randomColorText;
    ExperimentColours rand = ExperimentColours::Red;
    TestType randTest = TestType::MatchesUSD;
    bool colorMatches = false;
    bool testSpawned = false;
    bool isUpsideDown = false;
    bool isWord = false;
    engine::Ref<engine::Text> word;
    std::vector<engine::Ref<engine::SceneObject>> wordInstruction;
    std::vector<engine::Ref<engine::SceneObject>> colourInstruction;
    float spawnTime = 0;
    int match = 0;
    int wordOrder = 0;
    std::string treatment;
    std::string experiment;

    // Shows the next trial, or ends the run after the 20th.
    void SpawnExperiment();
    // The word task: answer with the colour the word names.
    void SetTestType();
    // The colour task again: answer with the ink colour (the instruction panels stay as they are).
    void Back();
    // A fresh run: the scene loads again.
    void ResetExperiment();

    int CurTrial() const { return curTrial; }
    // The call after the 20th answer has ended the run.
    bool RunOver() const { return curTrial > NUM_TRIALS; }

protected:
    void OnCreate() override;

private:
    std::array<std::string, COLOUR_COUNT> colorText{"Red", "Blue", "Purple", "Green", "Orange", "Black"};
    std::array<int, TEST_TYPE_COUNT> numTrial{};
    int curTrial = 0;
    engine::Ref<engine::SceneObject> panel;
    // The frames from the first word to the end of the run, measured by the engine's audit.
    engine::FrameAuditRun auditRun;

    void SetUpTrial(TestType type);
    void EndRun();
};

}  // namespace game
