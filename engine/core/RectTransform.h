// Every scene object's rectangle: anchors as fractions of the parent's rectangle, a pivot, an
// anchored position, a size delta, rotation about the screen axis and scale. World rectangles are
// worked out from the parent chain up to the canvas (the root's rectangle is set by its canvas).
#pragma once

#include "engine/core/Vec2.h"

#include <array>

namespace engine {

class SceneObject;

class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : owner(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float rotation = 0;  // degrees, counter-clockwise about the screen axis
    Vec2 scale{1, 1};

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Stretches over the whole parent with the given inset on every side.
    void Stretch(float inset = 0);

    // The rectangle in the parent's space, relative to this object's pivot (as the layout sees it).
    Rect LocalRect() const;
    Vec2 Size() const { return {LocalRect().width, LocalRect().height}; }
    // The pivot's position in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // World (screen) space, through every parent. A root with no canvas uses rootRect.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    std::array<Vec2, 4> WorldCorners() const;  // lower-left, upper-left, upper-right, lower-right
    Rect WorldRect() const;                    // bounding box of the corners
    float WorldRotation() const;
    Vec2 WorldScale() const;
    Vec2 WorldToLocal(Vec2 world) const;  // into this rectangle's own space, origin at its pivot
    Vec2 LocalToWorld(Vec2 local) const;  // from this rectangle's own space (origin at its pivot)
    // Whether a world point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // The rectangle of a root object (its canvas sets it to the canvas' reference-scaled screen).
    void SetRootRect(const Rect& rect) { rootRect = rect; }
    const Rect& RootRect() const { return rootRect; }

private:
    SceneObject* owner;
    Rect rootRect{0, 0, 1280, 720};

    Rect ParentRect() const;  // in the parent's own space (origin at the parent's pivot)
};

}  // namespace engine
