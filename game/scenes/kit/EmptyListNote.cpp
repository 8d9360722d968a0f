#include "game/scenes/kit/EmptyListNote.h"

#include "engine/core/SceneObject.h"

namespace game::scenes {

void EmptyListNote::OnEnable() { Update(); }

void EmptyListNote::OnFrame() { Update(); }

void EmptyListNote::Update() {
    engine::SceneObject* entries = list.Get();
    engine::SceneObject* shown = note.Get();
    if (!entries || !shown) return;
    bool empty = true;
    // An entry being replaced is destroyed at the end of the frame: it no longer counts.
    for (engine::SceneObject* child : entries->Children())
        if (child->ActiveSelf() && !child->IsBeingDestroyed()) empty = false;
    if (shown->ActiveSelf() != empty) shown->SetActive(empty);
}

}  // namespace game::scenes
