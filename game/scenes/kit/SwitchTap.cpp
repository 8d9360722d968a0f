/*
 * Compares the slider's value at press with its value at release and flips it when the two are
 * equal. Enabling connects both handlers and clears any half-finished press; disabling disconnects
 * them.
 */
#include "game/scenes/kit/SwitchTap.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace game::scenes {

void SwitchTap::OnEnable() {
    pressed = false;
    engine::Slider* slider = Object().GetComponent<engine::Slider>();
    if (!slider) return;
    engine::Ref<SwitchTap> self(this);
    // The slider tells of the press before it moves the knob to the pointer.
    pressConnection = slider->onPress.Connect([self] {
        if (SwitchTap* tap = self.Get()) tap->Press();
    });
    releaseConnection = slider->onRelease.Connect([self] {
        if (SwitchTap* tap = self.Get()) tap->Release();
    });
}

void SwitchTap::OnDisable() {
    pressConnection.Disconnect();
    releaseConnection.Disconnect();
}

void SwitchTap::Press() {
    const engine::Slider* slider = Object().GetComponent<engine::Slider>();
    if (!slider) return;
    valueAtPress = slider->Value();
    pressed = true;
}

void SwitchTap::Release() {
    engine::Slider* slider = Object().GetComponent<engine::Slider>();
    if (!pressed || !slider) return;
    pressed = false;
    // Pressed at 0 and released at 0 gives 1; pressed at 0 and released at 1 means the slider
    // already moved, so it stays.
    if (slider->Value() == valueAtPress) slider->SetValue(valueAtPress == 0 ? 1.0f : 0.0f);
}

}  // namespace game::scenes
