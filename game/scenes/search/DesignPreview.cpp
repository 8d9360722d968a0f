/*
 * Keeps the two preview shapes of the designer in step with the choices held by
 * ShapePatternController. Nothing announces a change: OnFrame reads the model again every frame,
 * hides its child objects unless shapes are being designed, and passes both choices to ShowChoice.
 * MixedDistractors uses ShowChoice too, so both draw an unfinished choice alike.
 */
#include "game/scenes/search/DesignPreview.h"

#include "engine/core/SceneObject.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"
#include "game/search/trials/ShapePatternController.h"

namespace game::scenes::search {

namespace {
constexpr engine::Color NOT_CHOSEN{0.8f, 0.83f, 0.85f, 1};
}  // namespace

void DesignPreview::ShowChoice(Shape* shape, const ShapeTarget& choice) {
    if (!shape) return;
    // Shape and colour are judged separately: a red choice without a shape shows as a red square.
    shape->SetShape(choice.shapeSet ? choice.MyShape() : Shapes::Square);
    shape->SetColor(choice.colorSet ? SearchPatternController::ReturnColour(choice.myCol) : NOT_CHOSEN);
}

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

}  // namespace game::scenes::search
