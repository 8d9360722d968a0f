/*
 * Gives pointer clicks and calls from code one path to onClick, with the interactable check made
 * in Click.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::DescribeFields(nlohmann::json& fields) const {
    Selectable::DescribeFields(fields);
    if (const Graphic* graphic = TargetGraphic()) fields["color"] = ColorToHex(graphic->DisplayedColor());
}

}  // namespace engine
