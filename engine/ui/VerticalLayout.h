// Stacks the active children of its object from the top down, with padding and spacing, each at
// its own height and stretched to the full width; with fitHeight the object grows to hold them
// all (the content of a scroll view, so a list has no limit on its rows).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Describable.h"

namespace engine {

class VerticalLayout : public Component, public Describable {
public:
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;
    bool fitHeight = true;

    // Places the children now (it also runs every frame).
    void LayOut();
    float ContentHeight() const { return contentHeight; }

    std::string_view KindName() const override { return "VerticalLayout"; }
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnEnable() override { LayOut(); }
    void OnFrame() override { LayOut(); }

private:
    float contentHeight = 0;
};

}  // namespace engine
