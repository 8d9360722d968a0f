/*
 * Links a slider, its handle colour and its label, so that the label holds the group now on show.
 * Slider changes go to ValueSet, while a press starts the Tap task, which waits for the release
 * and flips the slider if no change came in between. The two flags valueChanged and pointerDown
 * carry that decision between the callbacks and the task. SubmitSplit stores the label through
 * PlayerInfo; the Display methods bring the widgets back to a known or stored group.
 */
#include "framework/identity/SplitTestHandler.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/base/PreferenceKeys.h"
#include "framework/kit/UiAccess.h"

namespace framework {

void SplitTestHandler::OnEnable() {
    valueChanged = false;
    pointerDown = false;
    if (engine::Slider* slider = abSlider.Get()) {
        // The callbacks hold a Ref and resolve it at each call, so a call that finds the handler
        // gone does nothing.
        engine::Ref<SplitTestHandler> self(this);
        sliderChanged = slider->onValueChanged.Connect([self](float value) {
            if (SplitTestHandler* handler = self.Get()) handler->ValueSet(value);
        });
        sliderPressed = slider->onPress.Connect([self] {
            if (SplitTestHandler* handler = self.Get()) handler->PointerDown();
        });
        sliderReleased = slider->onRelease.Connect([self] {
            if (SplitTestHandler* handler = self.Get()) handler->PointerUp();
        });
    }
}

void SplitTestHandler::OnDisable() {
    sliderChanged.Disconnect();
    sliderPressed.Disconnect();
    sliderReleased.Disconnect();
}

void SplitTestHandler::OnFirstFrame() {
    if (GetEngine().Prefs().HasKey(keys::SPLIT_TEST)) {
        ui::Show(settingsTick, true);
        ui::Show(resetButton, true);
        ui::SetText(settingsText, PlayerInfo::GetSplitTest());
        CheckSave();
    } else {
        ui::Show(settingsTick, false);
        ui::Show(resetButton, false);
        ui::SetText(settingsText, "-");
        DisplayA();
    }
}

void SplitTestHandler::ValueSet(float value) {
    valueChanged = true;
    if (value != 0) {
        ui::Paint(abHandle, lightRed);
        ui::SetText(abText, "B");
    } else {
        ui::Paint(abHandle, lightBlue);
        ui::SetText(abText, "A");
    }
}

// The flag must be set before the task starts, or Tap would see the pointer as released and flip
// at once.
void SplitTestHandler::PointerDown() {
    pointerDown = true;
    StartTask(Tap());
}

// Runs until the release. With the slider at 0 and no change during the press, it sets 1; after a
// drag, ValueSet has raised valueChanged and the slider stays where the drag left it.
engine::FrameTask SplitTestHandler::Tap() {
    while (pointerDown) co_await engine::EndOfFrame{};
    if (!valueChanged) {
        if (engine::Slider* slider = abSlider.Get()) slider->SetValue(slider->Value() == 0 ? 1.0f : 0.0f);
    }
    // Cleared after the flip, so that a change notified by SetValue itself does not count as a
    // drag at the next tap.
    valueChanged = false;
}

void SplitTestHandler::SubmitSplit() {
    // The label's text is what gets stored, and CheckSave compares it with "B", so the label must
    // hold the bare group letter.
    PlayerInfo::SetSplitTest(ui::GetText(abText));
    ui::Show(settingsTick, true);
    ui::Show(resetButton, true);
    ui::SetText(settingsText, PlayerInfo::GetSplitTest());
    OnSplitSuccessEvent.Raise();
}

void SplitTestHandler::ResetSplit() {
    DataReset();
    OnSplitResetEvent.Raise();
}

// Clears the choice without raising an event; ResetSplit adds the event for listeners.
void SplitTestHandler::DataReset() {
    DisplayA();
    GetEngine().Prefs().DeleteKey(keys::SPLIT_TEST);
    ui::Show(settingsTick, false);
    ui::Show(resetButton, false);
    ui::SetText(settingsText, "-");
}

void SplitTestHandler::ClearInput() {
    if (PlayerInfo::GetSplitTest().empty()) {
        DisplayA();
    } else {
        CheckSave();
    }
}

// Any stored text other than "B", an empty one included, shows as A.
void SplitTestHandler::CheckSave() {
    if (PlayerInfo::GetSplitTest() == "B") DisplayB(); else DisplayA();
}

void SplitTestHandler::Display(float value, const engine::Color& colour, const char* group) {
    // Set without notifying, so ValueSet does not run and valueChanged keeps its meaning of a
    // change made by the user.
    if (engine::Slider* slider = abSlider.Get()) slider->SetValueWithoutNotify(value);
    ui::Paint(abHandle, colour);
    ui::SetText(abText, group);
}

void SplitTestHandler::DisplayA() { Display(0, lightBlue, "A"); }
void SplitTestHandler::DisplayB() { Display(1, lightRed, "B"); }

}  // namespace framework
