/*
 * Asks the current InputRouter again on every frame, so the cap follows a change in its answer;
 * without a router the cap is hidden.
 */
#include "game/scenes/kit/KeyCapShown.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"

namespace game::scenes {

void KeyCapShown::Update() {
    if (!cap) return;
    const engine::InputRouter* router = engine::InputRouter::Current();
    const bool keyboard = router && router->HasKeyboard();
    if (cap->ActiveSelf() != keyboard) cap->SetActive(keyboard);
}

void ShowOnKeyboardOnly(engine::SceneObject& button, engine::SceneObject& cap) {
    button.AddComponent<KeyCapShown>().cap = engine::Ref<engine::SceneObject>(&cap);
}

}  // namespace game::scenes
