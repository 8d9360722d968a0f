/*
 * Polls the field every frame but touches the glow and the face only when the focus differs from
 * the state last shown; an unset field counts as unfocused.
 */
#include "game/scenes/kit/FocusRing.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/InputField.h"

namespace game::scenes {

void FocusRing::OnFrame() {
    const bool focused = field && field->IsFocused();
    if (focused != shown) Show(focused);
}

void FocusRing::Show(bool focused) {
    shown = focused;
    if (glow) glow->SetEnabled(focused);
    if (face) {
        const float edge = focused ? FOCUSED_EDGE : EDGE;
        face->Transform().SetOffsetMin({edge, edge});
        face->Transform().SetOffsetMax({-edge, -edge});
    }
}

}  // namespace game::scenes
