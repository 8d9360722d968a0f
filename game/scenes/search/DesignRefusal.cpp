/*
 * Turns the state of the current design into one sentence, or an empty string when nothing stands
 * in the way. It only reads the controllers, and a missing one also gives an empty string. Letters
 * are judged as a whole, while shapes are judged by the choice that belongs to the current stage.
 */
#include "game/scenes/search/DesignRefusal.h"

#include "game/search/SearchPatternController.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/ShapePatternController.h"

namespace game::scenes::search {

std::string WhyNotForward() {
    const SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return {};
    if (model->ReturnCurrentPattern() == PatternType::Alphanumeric) {
        const AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
        if (!alpha || alpha->CheckValues()) return {};
        if (alpha->target == 0) return "Type one character to find first.";
        if (alpha->distractors.empty()) return "Type the characters to show around it first.";
        // Reached by elimination, once both fields are known to be filled.
        return "The character to find cannot also be one of the characters around it.";
    }
    const ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!shapes) return {};
    const bool target = model->ReturnCurrentStage() == SPExperimentStage::TargetSelect;
    const ShapeTarget& choice = target ? shapes->curTarget : shapes->distractorVals;
    if (choice.ShapeCreated()) return {};
    const char* what = target ? "the symbol to find" : "the symbols around it";
    if (!choice.colorSet && !choice.shapeSet) return std::string("Choose a colour and a shape for ") + what + " first.";
    // Exactly the missing part is named: a colour without a shape gives "Choose a shape for the
    // symbol to find first."
    return std::string("Choose a ") + (choice.colorSet ? "shape" : "colour") + " for " + what + " first.";
}

}  // namespace game::scenes::search
