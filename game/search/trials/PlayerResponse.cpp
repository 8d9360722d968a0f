#include "game/search/trials/PlayerResponse.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/kit/OverlayClock.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/SearchTrialController.h"

namespace game {

void PlayerResponse::OnFirstFrame() {
    thisButton = Object().GetComponent<engine::Button>();
    if (!thisButton) {
        engine::Log::Warning("The answer button \"" + Object().Path() + "\" has no Button.");
        return;
    }
    // The handler holds a handle, not the component: the button may outlive it.
    engine::Ref<PlayerResponse> self(this);
    thisButton->onClick.Subscribe([self] {
        if (self) self->DetermineResponse();
    });
}

void PlayerResponse::DetermineResponse() {
    // An answer under an overlay, with the trial's clock stopped, would be timed wrong.
    if (framework::OverlayClock::GamePaused()) return;
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    SearchTrialController* controller = model->CurrentTrialController();
    if (controller) controller->PlayerResponse(isPositive);
}

}  // namespace game
