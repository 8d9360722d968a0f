/*
 * Holds an on/off state and mirrors it in an optional check graphic; clicks and SetIsOn both pass
 * through SetIsOnWithoutNotify, so the graphic is up to date before listeners hear of a change.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace engine {

void Toggle::SetIsOn(bool value) {
    // Compared before the state is overwritten; setting the same value again raises nothing.
    bool changed = value != isOn;
    SetIsOnWithoutNotify(value);
    if (changed) onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    UpdateVisuals();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check = graphic;
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    if (Graphic* graphic = check.Get()) graphic->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::DescribeFields(nlohmann::json& fields) const {
    Selectable::DescribeFields(fields);
    fields["isOn"] = isOn;
}

}  // namespace engine
