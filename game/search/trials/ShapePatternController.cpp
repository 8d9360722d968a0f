/*
 * Holds the design of a shape search and dresses each spawned symbol to match it. The setters fill
 * the target and the designer's distractor, InitDistractors derives the distractor kinds from that
 * pair and saves the design, and the base class then asks for a target or a distractor look per
 * symbol. InitDistractors copies the values as they stand, so it has to run after both are chosen
 * and before the first trial.
 */
#include "game/search/trials/ShapePatternController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/search/ButtonGroup.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"

namespace game {

engine::Ref<ShapePatternController> ShapePatternController::instance;

namespace {

void Show(engine::SceneObject& symbol, const ShapeTarget& look) {
    Shape* shape = symbol.GetComponent<Shape>();
    // A symbol without a Shape stays in the trial with its template's look and still counts as one
    // of the objects.
    if (!shape) {
        engine::Log::Warning("The shape symbol \"" + symbol.Name() + "\" has no Shape component.");
        return;
    }
    shape->SetShape(look.MyShape());
    shape->SetColor(SearchPatternController::ReturnColour(look.myCol));
}

}  // namespace

void ShapePatternController::OnCreate() { instance = this; }

void ShapePatternController::SetTargetColour(const engine::Color& colour) {
    curTarget.SetColor(SearchPatternController::ReturnColourArray(colour));
}

void ShapePatternController::SetDistractorColour(const engine::Color& colour) {
    distractorVals.SetColor(SearchPatternController::ReturnColourArray(colour));
}

void ShapePatternController::Uninteractable() {
    for (ButtonGroup* group : {colours.Get(), shapes.Get()})
        if (group) group->MakeFirstSelectedUnpressable();
}

void ShapePatternController::ResetInteractable() {
    for (ButtonGroup* group : {colours.Get(), shapes.Get()})
        if (group) group->ResetGroup();
}

// For a red square target and a blue circle distractor, the kinds are blue circle, red circle and
// blue square. Each of the target's two features thus also occurs on a distractor, so neither
// colour nor shape alone gives the target away.
void ShapePatternController::InitDistractors() {
    ShapeTarget targetColour;
    targetColour.SetColor(curTarget.myCol);
    targetColour.SetShape(distractorVals.MyShape());
    ShapeTarget targetShape;
    targetShape.SetColor(distractorVals.myCol);
    targetShape.SetShape(curTarget.MyShape());
    distractors.push_back(distractorVals);
    distractors.push_back(targetColour);
    distractors.push_back(targetShape);
    UseGamePanel();
    if (SearchPatternController* model = SearchPatternController::instance.Get())
        model->SaveShapeExperiment(curTarget, distractorVals, model->numTrials);
}

void ShapePatternController::ShowTarget(engine::SceneObject& symbol) { Show(symbol, curTarget); }

void ShapePatternController::ShowDistractor(engine::SceneObject& symbol) {
    if (distractors.empty()) {
        engine::Log::Error("A shape trial has no distractor kinds; was InitDistractors called?");
        return;
    }
    // The upper bound is exclusive, so three kinds give an index from 0 to 2; the check above
    // keeps the range from being empty.
    const int index = GetEngine().Random().Range(0, static_cast<int>(distractors.size()));
    Show(symbol, distractors[static_cast<std::size_t>(index)]);
}

}  // namespace game
