/*
 * Fills one list entry from a saved design and, on a click, feeds that design back into the
 * controllers that run the trials. The two halves meet in the entry itself: shapes travel through
 * the fields t and d, while the trial count, target character and distractors are read back from
 * the labels that display them. A display method therefore has to run before a click can load a
 * design.
 */
#include "game/search/designer/SavedExperiment.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"
#include "game/search/saved/CharText.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/ShapePatternController.h"

#include <charconv>

namespace game {

namespace {

// Lets an entry leave any label unassigned: writing to it is skipped here, and TextOf reads it as
// an empty string.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->Content() : std::string(); }

}  // namespace

void SavedExperiment::OnCreate() { BindClick(*this, &SavedExperiment::LoadExperiment); }

void SavedExperiment::SetAlphaDisplay(const AlphaPatternExperiment& experiment) {
    if (alphaDisplay) alphaDisplay->SetActive(true);
    if (shapesDisplay) shapesDisplay->SetActive(false);
    SetText(alphaTar, Utf8FromChar(experiment.target));
    SetText(alphaDis, Utf8FromUtf16(experiment.distractors));
    SetText(trialNum, std::to_string(experiment.numTrials));
    SetText(expName, experiment.name);
}

void SavedExperiment::SetShapeDisplay(const ShapePatternExperiment& experiment) {
    if (alphaDisplay) alphaDisplay->SetActive(false);
    if (shapesDisplay) shapesDisplay->SetActive(true);
    // Kept even when the preview widgets are absent, because LoadExperiment takes the shapes and
    // colours from these copies and not from the widgets.
    t = experiment.curTarget;
    d = experiment.distractor;
    SetText(expName, experiment.name);
    SetText(trialNum, std::to_string(experiment.numTrials));
    if (target) {
        target->SetShape(t.MyShape());
        target->SetColor(SearchPatternController::ReturnColour(t.myCol));
    }
    if (distractor) {
        distractor->SetShape(d.MyShape());
        distractor->SetColor(SearchPatternController::ReturnColour(d.myCol));
    }
}

void SavedExperiment::LoadExperiment() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    const std::string trials = TextOf(trialNum);
    int count = 0;
    const auto parsed = std::from_chars(trials.data(), trials.data() + trials.size(), count);
    // The whole label has to be a number: "12" passes, "12a" stops at the "a" and is refused, and
    // an empty label fails to parse. This comes before anything is changed, so a refused entry
    // leaves the screen and the controller as they were.
    if (parsed.ec != std::errc() || parsed.ptr != trials.data() + trials.size()) {
        engine::Log::Error("The saved experiment's number of trials \"" + trials + "\" is not a whole number.");
        return;
    }
    if (engine::SceneObject* selection = GetEngine().Scenes().FindWithTag("Target_Selection"))
        selection->SetActive(false);
    model->numTrials = count;
    // The controller's current pattern picks the branch, not the display that this entry shows.
    if (model->ReturnCurrentPattern() == PatternType::Shapes) {
        ShapePatternController* shapes = ShapePatternController::instance.Get();
        if (!shapes) return;
        shapes->SetTargetColour(SearchPatternController::ReturnColour(t.myCol));
        shapes->SetTargetShape(t.MyShape());
        shapes->SetDistractorColour(SearchPatternController::ReturnColour(d.myCol));
        shapes->SetDistractorShape(d.MyShape());
        // Runs after both colours and both shapes have been handed over, as InitExperiment does
        // for the characters below.
        shapes->InitDistractors();
    } else {
        AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
        if (!alpha) return;
        alpha->SetTarget(TextOf(alphaTar));
        alpha->SetDistractors(TextOf(alphaDis));
        alpha->InitExperiment();
    }
    if (model->gamePanel) model->gamePanel->SetActive(true);
}

}  // namespace game
