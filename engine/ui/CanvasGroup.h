// Fades, and stops input to, a whole subtree: its alpha multiplies every graphic below it, and a
// group that is not interactable or does not block raycasts keeps the pointer away from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Describable.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component, public Describable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every group above (and on) the object lets widgets be used.
    static bool AllowsInteraction(const SceneObject& object);
    void AddDrawState(DrawSignature& signature) const override;

    std::string_view KindName() const override { return "CanvasGroup"; }
    void DescribeFields(nlohmann::json& fields) const override;
};

// Clips the drawing and the pointer hits of the object's children to its rectangle (the viewport
// of a scroll view). Rotated rectangles clip to their bounding box.
class RectMask : public Component, public Describable {
public:
    void AddDrawState(DrawSignature& signature) const override;
    std::string_view KindName() const override { return "RectMask"; }
    void DescribeFields(nlohmann::json&) const override {}
};

}  // namespace engine
