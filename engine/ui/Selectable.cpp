/*
 * Derives a widget's state from its flags and shows it as a tint on the target graphic. The
 * pointer handlers change hovered and pressed and then call ApplyState, which also runs on each
 * frame, so a change in a canvas group above shows without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Indexed by the value of SelectionState, so the order must match that enum.
constexpr const char* STATE_NAMES[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Drops a press in progress; the later pointer-up then raises no onRelease.
    if (!value) pressed = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = targetGraphic.Get()) return set;
    return Object().GetComponent<Graphic>();
}

// The order is the priority: a pressed widget under the pointer shows as pressed, and disabled
// beats both.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed) return SelectionState::Pressed;
    if (hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    switch (State()) {
    case SelectionState::Normal: graphic->SetTint(colors.normal); break;
    case SelectionState::Highlighted: graphic->SetTint(colors.highlighted); break;
    case SelectionState::Pressed: graphic->SetTint(colors.pressed); break;
    case SelectionState::Disabled: graphic->SetTint(colors.disabled); break;
    }
}

void Selectable::OnDisable() {
    hovered = false;
    pressed = false;
    // Sets the normal tint directly, since ApplyState would choose one by IsInteractable.
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(colors.normal);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyState();
    onPress.Raise();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Remembered first, because onRelease is raised after the state is cleared, and only for a
    // press that was accepted.
    bool wasPressed = pressed;
    pressed = false;
    ApplyState();
    if (wasPressed) onRelease.Raise();
}

void Selectable::DescribeFields(nlohmann::json& fields) const {
    fields["interactable"] = interactable;
    fields["state"] = STATE_NAMES[static_cast<int>(State())];
}

}  // namespace engine
