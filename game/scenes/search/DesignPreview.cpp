#include "game/scenes/search/DesignPreview.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/search/AlphaNumericPatternController.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"
#include "game/search/ShapePatternController.h"

#include <string>

namespace game::scenes::search {

namespace {
constexpr engine::Color NOT_CHOSEN{0.8f, 0.83f, 0.85f, 1};

void ShowChoice(Shape* shape, const ShapeTarget& choice) {
    if (!shape) return;
    shape->SetShape(choice.shapeSet ? choice.MyShape() : Shapes::Square);
    shape->SetColor(choice.colorSet ? SearchPatternController::ReturnColour(choice.myCol) : NOT_CHOSEN);
}
}  // namespace

void DesignPreview::OnFrame() {
    const SearchPatternController* model = SearchPatternController::instance.Get();
    const bool forShapes = model && model->ReturnCurrentPattern() == PatternType::Shapes;
    // Letters and digits are typed and shown in their fields: nothing to preview.
    for (engine::SceneObject* half : Object().Children())
        if (half->ActiveSelf() != forShapes) half->SetActive(forShapes);
    const ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!forShapes || !shapes) return;
    ShowChoice(target.Get(), shapes->curTarget);
    ShowChoice(distractor.Get(), shapes->distractorVals);
}

void MixedDistractors::OnEnable() {
    const ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!shapes) return;
    const auto& kinds = shapes->DistractorKinds();
    // The kinds are the chosen symbol, then the two that share one feature with the target.
    if (kinds.size() < 3) return;
    ShowChoice(sameColour.Get(), kinds[1]);
    ShowChoice(sameShape.Get(), kinds[2]);
}

void DesignKindLine::OnEnable() {
    const SearchPatternController* model = SearchPatternController::instance.Get();
    auto* text = Object().GetComponent<engine::Text>();
    if (!model || !text) return;
    text->SetText(model->ReturnCurrentPattern() == PatternType::Shapes ? "Your design of shapes and colours"
                                                                       : "Your design of letters and digits");
}

std::string WhyNotForward() {
    const SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return {};
    if (model->ReturnCurrentPattern() == PatternType::Alphanumeric) {
        const AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
        if (!alpha || alpha->CheckValues()) return {};
        if (alpha->target == 0) return "Type one character to find first.";
        if (alpha->distractors.empty()) return "Type the characters to show around it first.";
        return "The character to find cannot also be one of the characters around it.";
    }
    const ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!shapes) return {};
    const bool target = model->ReturnCurrentStage() == SPExperimentStage::TargetSelect;
    const ShapeTarget& choice = target ? shapes->curTarget : shapes->distractorVals;
    if (choice.ShapeCreated()) return {};
    const char* what = target ? "the symbol to find" : "the symbols around it";
    if (!choice.colorSet && !choice.shapeSet) return std::string("Choose a colour and a shape for ") + what + " first.";
    return std::string("Choose a ") + (choice.colorSet ? "shape" : "colour") + " for " + what + " first.";
}

}  // namespace game::scenes::search
