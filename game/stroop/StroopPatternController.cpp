/*
 * Steps through the trials of a Stroop run. Each call of SpawnExperiment draws a kind that still
 * has trials left, sets up its word, ink and rotation, shows it and stamps the start time. Once
 * all 20 words have been shown, the next call takes the end path instead: it closes the frame
 * audit, has the results drawn and hides the trial panel.
 */
#include "game/stroop/StroopPatternController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopResponse.h"

namespace game {

engine::Ref<StroopPatternController> StroopPatternController::instance;

void StroopPatternController::OnCreate() {
    instance = this;
    word = Object().GetComponent<engine::Text>();
    if (!word) engine::Log::Warning("The Stroop word \"" + Object().Path() + "\" has no Text to show the words in.");
    curTrial = 0;
    panel = GetEngine().Scenes().FindWithTag(PANEL_TAG);
    // The colour task is the default until SetTestType switches to the word task.
    treatment = "match_color";
    experiment = "E2";
}

void StroopPatternController::SpawnExperiment() {
    engine::RandomSource& random = GetEngine().Random();
    testSpawned = false;
    while (!testSpawned) {
        // Drawn before the end check, so the call that ends the run also sets randTest, and the
        // pipeline stores that value.
        randTest = static_cast<TestType>(random.Range(0, TEST_TYPE_COUNT));
        // This has to come before the quota test below: after 20 trials every kind has had its
        // five, and the loop would redraw forever.
        if (curTrial >= NUM_TRIALS) {
            EndRun();
            break;
        }
        // A kind that has had its five trials is drawn again, so every run has five of each.
        if (numTrial[static_cast<std::size_t>(randTest)] >= TRIALS_PER_TYPE) continue;
        SetUpTrial(randTest);
        if (curTrial == 0) auditRun = GetEngine().Audit().BeginRun("Stroop");
    }
    if (word) {
        word->SetText(randomColorText);
        word->SetColor(fontColor);
    }
    // The ending call is counted as well, which takes curTrial to 21 and makes RunOver true.
    ++curTrial;
    if (StroopResponse* response = StroopResponse::instance.Get()) response->NextWordShown();
    if (StroopDataController* recorder = StroopDataController::instance.Get()) spawnTime = recorder->ReturnTimePoint();
    GetEngine().Audit().StimulusShown();
}

void StroopPatternController::SetUpTrial(TestType type) {
    engine::RandomSource& random = GetEngine().Random();
    rand = static_cast<ExperimentColours>(random.Range(0, COLOUR_COUNT));
    fontColor = InkOf(rand);
    const TestTypeTraits traits = TraitsOf(type);
    const std::string_view inkName = ColourName(rand);
    // A matching word is the ink's own name; any other word is one of the five other names.
    do {
        // With blue ink and a kind that must not match, "Blue" is drawn again and "Red" is kept. A
        // matching kind keeps only "Blue", which takes six draws on average.
        randomColorText = colorText[static_cast<std::size_t>(random.Range(0, COLOUR_COUNT))];
    } while ((randomColorText == inkName) != traits.colorMatches);
    isUpsideDown = traits.isUpsideDown;
    colorMatches = traits.colorMatches;
    match = traits.match;
    wordOrder = traits.wordOrder;
    // About the word's centre (its pivot), so an upside-down word stays where the upright one is.
    if (word) word->Object().Transform().rotation = isUpsideDown ? 180.0f : 0.0f;
    ++numTrial[static_cast<std::size_t>(type)];
    testSpawned = true;
}

void StroopPatternController::EndRun() {
    // Closed before the results are drawn, so the work of storing and charting the run stays out
    // of the measured frames.
    auditRun.End();
    if (DisplayStroopResults* results = DisplayStroopResults::instance.Get()) {
        results->DisplayResults();
    } else {
        engine::Log::Error("The Stroop run ended but cannot be shown: there is no DisplayStroopResults.");
    }
    testSpawned = true;
    if (panel) panel->SetActive(false);
}

// Only the flag, the treatment and the instruction panels change; trials are drawn the same way in
// both tasks.
void StroopPatternController::SetTestType() {
    isWord = true;
    treatment = "match_word";
    for (auto& shown : wordInstruction)
        if (shown) shown->SetActive(true);
    for (auto& hidden : colourInstruction)
        if (hidden) hidden->SetActive(false);
}

void StroopPatternController::Back() {
    isWord = false;
    treatment = "match_color";
}

void StroopPatternController::ResetExperiment() {
    // numTrial is not reset anywhere in this class, so a second run depends on the scene load to
    // bring a new controller with empty counts.
    GetEngine().Scenes().LoadScene(SCENE_NAME);
}

}  // namespace game
