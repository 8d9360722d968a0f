/*
 * Keeps the target and distractor looks chosen in the shape designer and paints the symbols of a
 * run with them. The colour setters fill curTarget and distractorVals, InitDistractors turns these
 * into the list of distractor kinds, and ShowTarget and ShowDistractor then dress each symbol.
 */
#include "game/search/ShapePatternController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"

#if __has_include("game/search/ButtonGroup.h")
#include "game/search/ButtonGroup.h"
#define MINDLAB_HAS_BUTTON_GROUP 1
#endif

namespace game {

engine::Ref<ShapePatternController> ShapePatternController::instance;

namespace {

void Show(engine::SceneObject& symbol, const ShapeTarget& look) {
    Shape* shape = symbol.GetComponent<Shape>();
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

// Called by SelectDistractors when the target is settled; BackButton calls ResetInteractable on
// the way back.
void ShapePatternController::Uninteractable() {
#ifdef MINDLAB_HAS_BUTTON_GROUP
    for (ButtonGroup* group : {colours.Get(), shapes.Get()})
        if (group) group->MakeFirstSelectedUnpressable();
#endif
}

void ShapePatternController::ResetInteractable() {
#ifdef MINDLAB_HAS_BUTTON_GROUP
    for (ButtonGroup* group : {colours.Get(), shapes.Get()})
        if (group) group->ResetGroup();
#endif
}

// Builds three kinds from two looks. For a red square target and a blue triangle distractor they
// are a blue triangle, a red triangle and a blue square, so neither colour nor shape alone marks
// the target.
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
    // ShowDistractor draws from the list, so it is filled before the game panel is put to use.
    UseGamePanel();
    // Only the two chosen looks are saved; the mixed kinds are derived from them.
    if (SearchPatternController* model = SearchPatternController::instance.Get())
        model->SaveShapeExperiment(curTarget, distractorVals, model->numTrials);
}

void ShapePatternController::ShowTarget(engine::SceneObject& symbol) { Show(symbol, curTarget); }

void ShapePatternController::ShowDistractor(engine::SceneObject& symbol) {
    const int index = engine::Engine::Current().Random().Range(0, static_cast<int>(distractors.size()));
    if (distractors.empty()) {
        engine::Log::Error("A shape trial has no distractor kinds; was InitDistractors called?");
        return;
    }
    Show(symbol, distractors[static_cast<std::size_t>(index)]);
}

}  // namespace game
