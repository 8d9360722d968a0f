/*
 * Keeps a value within a range and shows it through the anchors of the handle and fill. Pointer
 * input becomes a fraction of the slider's width, then a value, and like the other setters ends in
 * Set, which clamps, updates the visuals and raises onValueChanged if asked to.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The bounds are sorted first because std::clamp needs them in order; a range may run backwards.
float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, false);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Set(value, false);
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::Set(float newValue, bool notify) {
    // NaN would pass through the clamp and compare as changed on each call.
    if (std::isnan(newValue)) return;
    float next = Clamped(newValue);
    bool changed = next != value;
    value = next;
    UpdateVisuals();
    // Raised last, so listeners see the new value and the moved handle.
    if (changed && notify) onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::SetHandle(SceneObject* object) {
    handle = object;
    UpdateVisuals();
}

void Slider::SetFill(SceneObject* object) {
    fill = object;
    UpdateVisuals();
}

Text* Slider::HandleText() const {
    SceneObject* object = handle.Get();
    return object ? object->GetComponentInChildren<Text>(Inactive::Include) : nullptr;
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (SceneObject* h = handle.Get()) {
        RectTransform& r = h->Transform();
        // Both anchors sit at the same fraction, so the handle follows when the slider is resized.
        r.anchorMin.x = t;
        r.anchorMax.x = t;
        r.anchoredPosition.x = 0;
    }
    if (SceneObject* f = fill.Get()) {
        RectTransform& r = f->Transform();
        r.anchorMin.x = 0;
        r.anchorMax.x = t;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform& transform = Object().Transform();
    Rect local = transform.LocalRect();
    if (local.width <= 0) return;
    Vec2 p = transform.WorldToLocal(screen);
    // With a rectangle starting at -50 and 200 wide, a pointer at local x 30 gives 80 / 200 = 0.4.
    SetNormalizedValue(std::clamp((p.x - local.x) / local.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base call comes first, so onPress is raised before the value jumps to the pointer.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::DescribeFields(nlohmann::json& fields) const {
    Selectable::DescribeFields(fields);
    fields["value"] = value;
    fields["minValue"] = minValue;
    fields["maxValue"] = maxValue;
    fields["wholeNumbers"] = wholeNumbers;
}

}  // namespace engine
