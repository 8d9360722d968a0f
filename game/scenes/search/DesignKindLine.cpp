/*
 * Writes a sentence about the current pattern type into its text each time the component is
 * enabled. Any type other than shapes reads as letters and digits; without a controller or text
 * nothing changes.
 */
#include "game/scenes/search/DesignKindLine.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/search/SearchPatternController.h"

namespace game::scenes::search {

void DesignKindLine::OnEnable() {
    const SearchPatternController* model = SearchPatternController::instance.Get();
    auto* text = Object().GetComponent<engine::Text>();
    if (!model || !text) return;
    text->SetText(model->ReturnCurrentPattern() == PatternType::Shapes ? "Your design of shapes and colours"
                                                                       : "Your design of letters and digits");
}

}  // namespace game::scenes::search
