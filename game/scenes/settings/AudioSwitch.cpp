/*
 * Ties a slider to one of the two stored audio switches, music or sound effects, in both
 * directions. On enable the state is read from AudioControl into the slider and its caption; when
 * the slider moves, Store writes the state back and refreshes the caption. The slider has to be
 * assigned before OnCreate runs, or no subscription is made.
 */
#include "game/scenes/settings/AudioSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioControl.h"

namespace game::scenes {

void AudioSwitch::OnCreate() {
    engine::Ref<AudioSwitch> self(this);
    if (engine::Slider* target = slider.Get())
        target->onValueChanged.Subscribe([self](float value) {
            // The slider's value is cut at the middle: 0.5 and above counts as on, 0.49 as off.
            if (AudioSwitch* me = self.Get()) me->Store(value >= 0.5f);
        });
}

void AudioSwitch::OnEnable() {
    framework::AudioControl* control = framework::AudioControl::instance.Get();
    if (!control) return;
    const bool on = audioType == framework::AudioType::Music ? control->GetIsMusicOn() : control->GetIsSoundOn();
    // Set without notifying, so that showing the stored state does not run Store and write it
    // back.
    if (engine::Slider* target = slider.Get()) target->SetValueWithoutNotify(on ? 1.0f : 0.0f);
    Show(on);
}

void AudioSwitch::Store(bool on) {
    if (framework::AudioControl* control = framework::AudioControl::instance.Get()) {
        if (audioType == framework::AudioType::Music) {
            control->SetMusic(on ? 1 : 0);
        } else {
            control->SetSound(on ? 1 : 0);
        }
    }
    Show(on);
}

void AudioSwitch::Show(bool on) {
    if (engine::Slider* target = slider.Get())
        if (engine::Text* text = target->HandleText()) text->SetText(on ? "On" : "Off");
}

}  // namespace game::scenes
