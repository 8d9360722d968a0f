// A horizontal slider: a value from minValue to maxValue (whole numbers when wholeNumbers is on)
// shown by a handle, and optionally a fill, that sit on the slider's rectangle. Pressing or
// dragging on it moves the value to the pointer. onValueChanged is raised on every change made by
// the pointer or by SetValue; SetValueWithoutNotify changes the value and its look silently.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class SceneObject;
class Text;

class Slider : public Selectable, public DragHandler {
public:
    Event<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // The value is kept inside the new range (silently).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // The handle is placed along the slider by its anchors; the fill stretches from the left.
    void SetHandle(SceneObject* object);
    void SetFill(SceneObject* object);
    SceneObject* Handle() const { return handle.Get(); }
    // The text on the handle (the first text below it), or null.
    Text* HandleText() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    std::string_view KindName() const override { return "Slider"; }
    void DescribeFields(nlohmann::json& fields) const override;

private:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Ref<SceneObject> handle;
    Ref<SceneObject> fill;

    float Clamped(float v) const;
    void Set(float newValue, bool notify);
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
};

}  // namespace engine
