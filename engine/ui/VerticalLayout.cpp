/*
 * Walks the active children with a running distance from the top, pins each to the top edge and
 * then, if asked, resizes its own rectangle to the sum.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine {

void VerticalLayout::LayOut() {
    SceneObject& object = Object();
    float y = paddingTop;
    bool first = true;
    for (SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        if (!first) y += spacing;
        first = false;
        RectTransform& t = child->Transform();
        // Read before the anchors change, since the size depends on them.
        float height = t.Size().y;
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        // Relative to the full width: paddings of 10 and 30 make the child 40 narrower and shift
        // its centre by -10.
        t.sizeDelta = {-(paddingLeft + paddingRight), height};
        t.anchoredPosition = {(paddingLeft - paddingRight) / 2, -y};
        y += height;
    }
    contentHeight = y + paddingBottom;
    if (fitHeight) {
        RectTransform& own = object.Transform();
        float parentHeight = own.Size().y - own.sizeDelta.y;  // the anchors' share of the height
        // If the anchors contribute 200 and the content needs 500, sizeDelta becomes 300.
        own.sizeDelta.y = contentHeight - parentHeight;
    }
}

void VerticalLayout::DescribeFields(nlohmann::json& fields) const {
    fields["spacing"] = spacing;
    fields["contentHeight"] = contentHeight;
}

}  // namespace engine
