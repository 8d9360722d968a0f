#include "game/scenes/search/MixedDistractors.h"

#include "game/scenes/search/DesignPreview.h"
#include "game/search/Shape.h"
#include "game/search/trials/ShapePatternController.h"

namespace game::scenes::search {

void MixedDistractors::OnEnable() {
    const ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!shapes) return;
    const auto& kinds = shapes->DistractorKinds();
    // The kinds are the chosen symbol, then the two that share one feature with the target.
    if (kinds.size() < 3) return;
    DesignPreview::ShowChoice(sameColour.Get(), kinds[1]);
    DesignPreview::ShowChoice(sameShape.Get(), kinds[2]);
}

}  // namespace game::scenes::search
