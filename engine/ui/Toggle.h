// An on/off switch: a click flips it; its graphic (a check mark) is shown while it is on.
// onValueChanged is raised with the new state; SetIsOnWithoutNotify changes it silently.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& data) override;
    std::string_view KindName() const override { return "Toggle"; }
    void DescribeFields(nlohmann::json& fields) const override;

private:
    bool isOn = false;
    Ref<Graphic> check;
    void UpdateVisuals();
};

}  // namespace engine
