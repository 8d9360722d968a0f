/*
 * Holds the design state that the screens read and change: the kind of search, the stage, the
 * trial count and the saved designs. SelectPatternType opens a design, SelectDistractors moves it
 * forward once the trial controllers accept the choices, and its last step starts the run.
 * SetDefaultExperiment starts an alphanumeric run without walking those stages. Saved designs pass
 * between the two lists and the file through LoadExperiments and SaveExperiments. Other components
 * reach this object through the static instance, set in OnCreate.
 */
#include "game/search/SearchPatternController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/search/saved/SavedExperimentsFile.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/SPDataController.h"
#include "game/search/trials/ShapePatternController.h"
#include "game/ui/LabelText.h"

#include <algorithm>

namespace game {

engine::Ref<SearchPatternController> SearchPatternController::instance;

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

void SearchPatternController::OnCreate() {
    instance = this;
    // The result is not checked here: an unreadable file is logged and the lists stay as they
    // were.
    LoadExperiments();
}

SearchTrialController* SearchPatternController::CurrentTrialController() const {
    if (curPattern == PatternType::Shapes) return ShapePatternController::instance.Get();
    return AlphaNumericPatternController::instance.Get();
}

int SearchPatternController::ReturnNumObjects(int curTrial) const {
    // Without this exit the lookups below would index an empty vector.
    if (numObjects.empty()) {
        engine::Log::Error("The set-size schedule (numObjects) is empty; a trial shows no symbols.");
        return 0;
    }
    const int count = static_cast<int>(numObjects.size());
    // With the default schedule, trial 2 gets 16 symbols and trial 4 a random entry. With a
    // schedule of only {4, 8}, trial 2 is already drawn at random, because the index must also be
    // below count.
    if (curTrial >= 0 && curTrial <= 3 && curTrial < count) return numObjects[static_cast<std::size_t>(curTrial)];
    return numObjects[static_cast<std::size_t>(GetEngine().Random().Range(0, count))];
}

void SearchPatternController::SelectPatternType(PatternType pattern) {
    curPattern = pattern;
    curStage = SPExperimentStage::TargetSelect;
    // Shown only after the pattern is set, since a component enabled with this panel may read it,
    // as DetermineSelect does.
    SetShown(selectTarget, true);
}

void SearchPatternController::UpdateTitles() {
    // Inactive texts are included so that those on hidden screens already match the stage when
    // they appear.
    for (StageText* text : Object().GetComponentsInChildren<StageText>(engine::Inactive::Include)) text->RefreshForStage();
}

void SearchPatternController::ShowTrialsScreen(const char* kindLabel) {
    curStage = SPExperimentStage::TrialSelect;
    SetShown(trials, true);
    if (trialsText) SetLabelText(*trialsText, kindLabel);
}

// Each press moves at most one stage. Shapes go from target to distractors to trials, while
// letters and digits are checked together and go straight from target to trials. When a check
// fails or the controller is absent, the stage stays as it is and the press has no effect here.
void SearchPatternController::SelectDistractors() {
    ShapePatternController* shapes = ShapePatternController::instance.Get();
    AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
    switch (curStage) {
        case SPExperimentStage::TargetSelect:
            if (curPattern == PatternType::Shapes) {
                if (!shapes || !shapes->CheckTargetSet()) return;
                curStage = SPExperimentStage::DistractorSelect;
                // The texts read the current stage, so it must be changed before they are
                // refreshed.
                UpdateTitles();
                shapes->Uninteractable();
            } else {
                if (!alpha || !alpha->CheckValues()) return;
                ShowTrialsScreen("ALPHANUMERIC");
            }
            return;
        case SPExperimentStage::DistractorSelect:
            if (!shapes || !shapes->CheckDistractorsSet()) return;
            ShowTrialsScreen("SHAPES");
            return;
        case SPExperimentStage::TrialSelect:
            // Set before the run starts, so that a further press lands in the InProgress case and
            // cannot start it twice.
            curStage = SPExperimentStage::InProgress;
            SetShown(selectTarget, false);
            SetShown(gamePanel, true);
            if (curPattern == PatternType::Alphanumeric) {
                if (alpha) alpha->InitExperiment();
            } else if (shapes) {
                shapes->InitDistractors();
            }
            return;
        case SPExperimentStage::SymbolSelect:
        case SPExperimentStage::InProgress:
            return;
    }
}

void SearchPatternController::ResetExperiment() {
    GetEngine().Scenes().LoadScene(SCENE_NAME);
}

void SearchPatternController::SaveAlphaExperiment(char16_t tar, std::u16string_view dis, int trialCount) {
    AlphaPatternExperiment design;
    design.name = curExpName;
    design.distractors = std::u16string(dis);
    design.target = tar;
    design.numTrials = trialCount;
    design.patternType = PatternType::Alphanumeric;
    // A design equal to a saved one is not added again, but the file is written either way.
    if (std::ranges::none_of(alphaExperiments, [&](const auto& saved) { return saved.Equals(design); }))
        alphaExperiments.Add(std::move(design));
    SaveExperiments();
}

void SearchPatternController::SaveShapeExperiment(const ShapeTarget& curTarget, const ShapeTarget& distractor,
                                                  int trialCount) {
    // Re-read first, so that designs saved by another screen of this run are kept.
    if (!LoadExperiments()) {
        // Saving now would replace the unreadable file with only the designs held in memory.
        engine::Log::Error("The shape design was not saved, because the saved experiments file could not be read.");
        return;
    }
    ShapePatternExperiment design;
    design.name = curExpName;
    design.curTarget = curTarget;
    design.distractor = distractor;
    design.numTrials = trialCount;
    design.patternType = PatternType::Shapes;
    if (std::ranges::none_of(shapeExperiments, [&](const auto& saved) { return saved.Equals(design); }))
        shapeExperiments.Add(std::move(design));
    SaveExperiments();
}

std::string SearchPatternController::FilePath() const {
    return SavedExperimentsFile::PathIn(GetEngine().App().PersistentDataPath()).string();
}

bool SearchPatternController::SaveExperiments() {
    SavedExperiments saved{shapeExperiments, alphaExperiments};
    return SavedExperimentsFile::Save(FilePath(), saved);
}

bool SearchPatternController::LoadExperiments() {
    LoadResult loaded = SavedExperimentsFile::Load(FilePath());
    switch (loaded.outcome) {
        // A missing file counts as success and leaves the lists alone, which lets
        // SaveShapeExperiment create the file with the first design.
        case LoadOutcome::Missing:
            return true;
        case LoadOutcome::Unreadable:
            engine::Log::Error(fmt::format("The saved experiments file {} cannot be read: {}", FilePath(), loaded.error));
            return false;
        case LoadOutcome::Loaded:
            // Both lists are replaced, not merged, so designs held only in memory are lost here.
            shapeExperiments = std::move(loaded.saved.shapeTests);
            alphaExperiments = std::move(loaded.saved.alphaTests);
            return true;
    }
    return false;
}

engine::Color SearchPatternController::ReturnColour(std::span<const float> arr) {
    // Four components are needed, in the order red, green, blue, alpha that ReturnColourArray
    // writes; extra ones are ignored.
    if (arr.size() < 4) return engine::Color::Clear();
    return {arr[0], arr[1], arr[2], arr[3]};
}

ColourArray SearchPatternController::ReturnColourArray(const engine::Color& col) { return {col.r, col.g, col.b, col.a}; }

void SearchPatternController::SetDefaultExperiment(std::string_view target, std::string_view distractor,
                                                   int trialCount) {
    usingDefaults = true;
    if (SPDataController* recorder = SPDataController::instance.Get()) recorder->SetDefaultType(target);
    SelectPatternType(PatternType::Alphanumeric);
    AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
    if (!alpha) {
        engine::Log::Error("A default experiment cannot start: there is no AlphaNumericPatternController.");
        return;
    }
    // A refused target ends the start here, before the trial count changes or the game panel
    // appears.
    if (!alpha->SetTarget(target)) return;
    alpha->SetDistractors(distractor);
    numTrials = trialCount;
    SetShown(gamePanel, true);
    alpha->InitExperiment();
}

}  // namespace game
