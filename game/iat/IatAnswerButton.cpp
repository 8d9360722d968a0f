#include "game/iat/IatAnswerButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "game/iat/IAPatternController.h"

namespace game {

void IatAnswerButton::OnFirstFrame() {
    auto* button = Object().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("The IAT answer button \"" + Object().Path() + "\" has no Button.");
        return;
    }
    // The handler holds a handle, not the component: the button may outlive it.
    engine::Ref<IatAnswerButton> self(this);
    button->onClick.Subscribe([self] {
        if (self) self->Press();
    });
}

// Typed letters arrive as text; a key counts while no text field has the keyboard, the game is
// not paused (a dialog over the trial) and a tap would reach the button (the settings over the
// trial leave game time running).
void IatAnswerButton::OnFrame() {
    engine::InputRouter* router = engine::InputRouter::Current();
    if (router && router->Focused()) return;
    if (GetEngine().Time().TimeScale() == 0) return;
    if (!engine::InputRouter::ReachesAtCentre(Object())) return;
    for (const engine::KeyboardEvent& event : engine::InputState::Current().KeyboardEvents()) {
        if (!event.isText || event.text.size() != 1) continue;
        const char typed = static_cast<char>(event.text[0] | 0x20);  // either case
        if (typed == Key()) Press();
    }
}

void IatAnswerButton::Press() {
    if (IAPatternController* controller = IAPatternController::instance.Get()) controller->PlayerResponse(isLeft);
}

}  // namespace game
