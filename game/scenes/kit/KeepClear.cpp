#include "game/scenes/kit/KeepClear.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace game::scenes {

// Every frame: the screen under the note may change at any time, and the place is usually found
// at the first try.
void KeepClear::Place() {
    const engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    engine::RectTransform& t = Object().Transform();
    t.anchoredPosition = engine::ClearSpot::Find(*canvas, {t.sizeDelta, edge, margin, &Object()});
}

}  // namespace game::scenes
