// A pressable button: raises onClick when a press and its release land on it while it is
// interactable. Its target graphic shows the normal, highlighted, pressed and disabled tints.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    // Clicks the button as a press would (nothing happens when it is not interactable).
    void Click();
    void OnPointerClick(const PointerEventData& data) override;

    std::string_view KindName() const override { return "Button"; }
    void DescribeFields(nlohmann::json& fields) const override;
};

}  // namespace engine
