// A vertical scroll view: its object is the viewport (it clips its children, through the RectMask
// it adds), and content is a child whose top edge starts at the viewport's top. Dragging or the
// mouse wheel moves the content, never past its top or bottom end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Describable.h"

namespace engine {

class SceneObject;

class ScrollView : public Component, public Describable, public DragHandler, public ScrollHandler {
public:
    static constexpr float WHEEL_STEP = 40;  // canvas units per wheel step

    // Makes the content the child with that name anchored to the top and spanning the width.
    void SetContent(SceneObject* content);
    SceneObject* Content() const { return content.Get(); }
    // How far the content is scrolled down from its top, in canvas units.
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    // 1 at the top, 0 at the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnDrag(const PointerEventData& data) override;
    void OnScroll(float steps) override;

    std::string_view KindName() const override { return "ScrollView"; }
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnCreate() override;
    void OnFrame() override { SetScrollOffset(ScrollOffset()); }

private:
    Ref<SceneObject> content;
};

}  // namespace engine
