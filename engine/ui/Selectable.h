// Base of the widgets a person presses (buttons, sliders, toggles, input fields): interactable or
// not, and the tints of its target graphic for the normal, highlighted (pointer over it), pressed
// and disabled states. A widget that is not interactable, or sits in a canvas group that is not,
// reacts to nothing. onPress and onRelease follow the pointer's press of the widget as events, so
// a press and release inside one frame are both seen (polling IsPressed would miss them).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Describable.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.94f, 0.94f, 0.94f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public Describable,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    ColorBlock colors;
    Event<> onPress;
    Event<> onRelease;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled, active, and allowed by every canvas group above it.
    bool IsInteractable() const;

    // The graphic that shows the state (the object's own graphic unless set).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }

    SelectionState State() const;
    bool IsPressed() const { return pressed; }

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void OnFrame() override { ApplyState(); }
    void ApplyState();

private:
    bool interactable = true;
    bool hovered = false;
    bool pressed = false;
    Ref<Graphic> targetGraphic;
};

}  // namespace engine
