/*
 * Scrolls by moving the content object inside the viewport. No offset is stored: it is the
 * content's anchoredPosition.y, and drags, wheel steps and normalized positions all go through
 * SetScrollOffset, which clamps it. OnFrame sets the current offset again, so a change in either
 * height is caught by the next frame.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

void ScrollView::OnCreate() {
    if (!Object().GetComponent<RectMask>()) Object().AddComponent<RectMask>();
}

void ScrollView::SetContent(SceneObject* object) {
    content = object;
    if (!object) return;
    RectTransform& t = object->Transform();
    // Read before the anchors change: with both vertical anchors at the top, sizeDelta.y alone has
    // to carry the height.
    float height = t.Size().y;
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 1};
    t.sizeDelta = {0, height};
    t.anchoredPosition = {0, 0};
}

float ScrollView::ScrollOffset() const {
    SceneObject* object = content.Get();
    return object ? object->Transform().anchoredPosition.y : 0;
}

// Content 500 high in a viewport of 300 gives 200; content that fits gives 0.
float ScrollView::MaxScrollOffset() const {
    SceneObject* object = content.Get();
    if (!object) return 0;
    return std::max(0.0f, object->Transform().Size().y - Object().Transform().Size().y);
}

void ScrollView::SetScrollOffset(float offset) {
    if (SceneObject* object = content.Get())
        object->Transform().anchoredPosition.y = std::clamp(offset, 0.0f, MaxScrollOffset());
}

float ScrollView::VerticalNormalizedPosition() const {
    float max = MaxScrollOffset();
    return max > 0 ? 1 - ScrollOffset() / max : 1;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetScrollOffset((1 - std::clamp(position, 0.0f, 1.0f)) * MaxScrollOffset());
}

void ScrollView::OnDrag(const PointerEventData& data) {
    float scale = Object().Transform().WorldScale().y;
    if (scale == 0) return;
    // The drag is in screen pixels: 30 pixels at a world scale of 2 scroll 15 units.
    SetScrollOffset(ScrollOffset() + data.delta.y / scale);
}

void ScrollView::OnScroll(float steps) { SetScrollOffset(ScrollOffset() - steps * WHEEL_STEP); }

void ScrollView::DescribeFields(nlohmann::json& fields) const {
    fields["scrollOffset"] = ScrollOffset();
    fields["maxScrollOffset"] = MaxScrollOffset();
}

}  // namespace engine
