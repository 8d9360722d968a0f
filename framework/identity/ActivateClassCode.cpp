/*
 * Slides the class-code input between its open position and a parked place to the left while the
 * button turns. A click only flips the state and starts the animation; OnFrame then reads from the
 * button's current rotation how far the turn has come, so a click halfway reverses it from where
 * it stands. The turn alone decides when the motion ends.
 */
#include "framework/identity/ActivateClassCode.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/kit/UiAccess.h"

#include <cmath>

namespace framework {

engine::RectTransform* ActivateClassCode::CodeRect() const {
    engine::SceneObject* input = codeInput.Get();
    return input ? &input->Transform() : nullptr;
}

void ActivateClassCode::OnFirstFrame() {
    if (engine::Button* button = Object().GetComponent<engine::Button>()) {
        engine::Ref<ActivateClassCode> self(this);
        clicked = button->onClick.Connect([self] {
            if (ActivateClassCode* toggle = self.Get()) toggle->ToggleClassCode();
        });
    }
    rotEndpoint = 360 - rotateDegree;
    moveValue = GetEngine().App().ScreenSize().x * -0.4f;
    if (engine::RectTransform* rect = CodeRect()) rect->anchoredPosition = {moveValue, 0};
}

void ActivateClassCode::ToggleClassCode() {
    isOpen = !isOpen;
    isClockwise = isOpen;
    // Shown when closing too, so that it stays visible while it slides out; OnFrame hides it at
    // the end.
    ui::Show(codeInput, true);
    isAnimating = true;
    ui::Show(cancelIcon, isOpen);
    ui::Show(mainIcon, !isOpen);
}

void ActivateClassCode::OnFrame() {
    if (!isAnimating) return;
    engine::RectTransform& own = Object().Transform();
    const float z = std::fmod(std::fmod(own.rotation, 360.0f) + 360.0f, 360.0f);
    // With the defaults, opening runs from 360 down to 270 (z = 300 is 60 turned) and closing from
    // 270 up to 360 (z = 300 is 30 turned). A finished closing turn wraps to z = 0 and gives 270,
    // which is past rotateDegree and ends it.
    int turned = static_cast<int>(isClockwise ? 360 - z : std::fabs(rotEndpoint - z));
    // Opening starts at z = 0, where 360 - z is a full turn; without this the animation would end
    // before its first step.
    if (turned == 360) turned = 0;
    const float target = isClockwise ? 0 : moveValue;
    rotateVal = turned;
    engine::RectTransform* rect = CodeRect();
    if (rotateDegree > static_cast<float>(turned)) {
        if (rect) {
            const float step = 5 * rotationSpeed;
            const float x = rect->anchoredPosition.x;
            const float distance = target - x;
            rect->anchoredPosition = {std::fabs(distance) <= step ? target : x + (distance > 0 ? step : -step), 0};
        }
        own.rotation = z + (isClockwise ? -rotationSpeed : rotationSpeed);
        GetEngine().Demand().NextFrame();
        return;
    }
    isAnimating = false;
    rotateVal = 0;
    ui::Show(codeInput, isOpen);
    // The defaults give 45 steps of 10 units, 450 in all, so a longer slide is completed here.
    if (rect) rect->anchoredPosition = {isOpen ? 0 : moveValue, 0};
}

}  // namespace framework
