/*
 * Shows its text while the board has no children or is gone, and touches the component only on a
 * change.
 */
#include "game/scenes/menu/EmptyBoardHint.h"

#include "engine/ui/Text.h"

namespace game::scenes {

void EmptyBoardHint::Refresh() {
    engine::SceneObject* rows = board.Get();
    bool empty = !rows || rows->ChildCount() == 0;
    if (auto* text = Object().GetComponent<engine::Text>(); text && text->Enabled() != empty) text->SetEnabled(empty);
}

}  // namespace game::scenes
