#include "game/scenes/kit/KeyShortcut.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"

namespace game::scenes {

void KeyShortcut::OnFrame() {
    engine::InputRouter* router = engine::InputRouter::Current();
    if (router && (router->Focused() || router->KeysTakenThisFrame())) return;
    // A button a tap could not reach (under a question that stops the run, say) takes no key either.
    if (!engine::InputRouter::ReachesAtCentre(Object())) return;
    const engine::InputState& input = engine::InputState::Current();
    const bool down = key == engine::Key::Return ? input.ReturnWentDown() : input.KeyWentDown(key);
    if (!down) return;
    engine::Button* button = Object().GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return;
    if (!engine::InputRouter::ReachesAtCentre(Object())) return;
    if (atOnce) {
        button->Click();
        return;
    }
    StartTask(PressAtEndOfFrame());
}

engine::FrameTask KeyShortcut::PressAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (engine::Button* button = Object().GetComponent<engine::Button>()) button->Click();
}

void PressOnKey(engine::Button& button, engine::Key key) { button.Object().AddComponent<KeyShortcut>().key = key; }

void AnswerOnKey(engine::Button& button, engine::Key key) {
    KeyShortcut& shortcut = button.Object().AddComponent<KeyShortcut>();
    shortcut.key = key;
    shortcut.atOnce = true;
}

}  // namespace game::scenes
