#include "framework/kit/NowLoadingAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/kit/OverlayClock.h"

namespace framework {

void NowLoadingAnim::OnCreate() {
    myText = Object().GetComponent<engine::Text>();
    StartTask(Animate());
}

engine::FrameTask NowLoadingAnim::Animate() {
    // One task for the life of the object, instead of a task that starts itself again.
    while (true) {
        for (const char* line : {"Now Loading..", "Now Loading...", "Now Loading."}) {
            // Also on the reset's loading cover over a paused trial, so on the overlays' clock.
            co_await OverlayClock::Wait(STEP_SECONDS);
            if (engine::Text* text = myText.Get()) text->SetText(line);
        }
    }
}

}  // namespace framework
