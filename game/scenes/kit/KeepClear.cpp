#include "game/scenes/kit/KeepClear.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace game::scenes {

namespace {
constexpr int FRAMES_BETWEEN = 6;  // a screen changes under the note at a person's pace
}

void KeepClear::OnFrame() {
    if (--framesToNext > 0) return;
    Place();
}

void KeepClear::Place() {
    framesToNext = FRAMES_BETWEEN;
    const engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    engine::RectTransform& t = Object().Transform();
    t.anchoredPosition = engine::ClearSpot::Find(*canvas, {t.sizeDelta, edge, margin, &Object()});
}

}  // namespace game::scenes
