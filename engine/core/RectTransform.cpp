/*
 * Turns anchors, pivot, size and offset into rectangles and maps points between local and world
 * space. The local origin is the pivot; a point goes up to the parent by scaling, rotating and
 * then shifting, and comes back by the reverse steps. Nothing is cached: queries walk up the
 * parents, so a change above shows at once and cost grows with depth.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
Vec2 Rotate(Vec2 p, float degrees) {
    if (degrees == 0) return p;
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

// For sizeDelta (100, 40), pivot (0.5, 0.5) and anchoredPosition (10, 0), the offsets are (-40,
// -20) and (60, 20).
Vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta.Scaled(pivot); }

Vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta.Scaled(Vec2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
    // The opposite corner is read before sizeDelta changes, so it stays put. Moving the minimum
    // from (-40, -20) to (-20, -20) gives size (80, 40) and position (20, 0), and the maximum
    // remains (60, 20).
    Vec2 max = OffsetMax();
    sizeDelta = max - offset;
    anchoredPosition = offset + sizeDelta.Scaled(pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 min = OffsetMin();
    sizeDelta = offset - min;
    anchoredPosition = min + sizeDelta.Scaled(pivot);
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // An inset of 5 ends with sizeDelta (-10, -10), so a 200 by 100 parent gives a 190 by 90
    // rectangle.
    SetOffsetMin({inset, inset});
    SetOffsetMax({-inset, -inset});
}

Rect RectTransform::ParentRect() const {
    if (SceneObject* parent = owner->Parent()) return parent->Transform().LocalRect();
    return rootRect;
}

Rect RectTransform::LocalRect() const {
    Rect parent = ParentRect();
    // The anchors take a share of the parent and sizeDelta is added: with a parent 200 wide,
    // anchors 0.25 to 0.75 and sizeDelta 20, the width is 120, and a pivot of 0.5 puts x from -60
    // to 60.
    Vec2 size = parent.Size().Scaled(anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    Rect parent = ParentRect();
    Vec2 anchorPoint = anchorMin + (anchorMax - anchorMin).Scaled(pivot);
    return parent.Min() + parent.Size().Scaled(anchorPoint) + anchoredPosition;
}

// Shifting anchoredPosition by the difference leaves anchors and size alone.
void RectTransform::SetLocalPosition(Vec2 position) { anchoredPosition += position - LocalPosition(); }

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    Vec2 inParent = Rotate(local.Scaled(scale), rotation) + LocalPosition();
    if (SceneObject* parent = owner->Parent()) return parent->Transform().LocalToWorld(inParent);
    return inParent;
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    Vec2 inParent = world;
    // The ancestors' transforms are undone first, from the top down, before this one's.
    if (SceneObject* parent = owner->Parent()) inParent = parent->Transform().WorldToLocal(world);
    Vec2 p = Rotate(inParent - LocalPosition(), -rotation);
    // An axis scaled to zero has no inverse and yields 0 instead of a division by zero.
    return {scale.x != 0 ? p.x / scale.x : 0, scale.y != 0 ? p.y / scale.y : 0};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // A rectangle scaled to nothing covers nothing (its inverse map is undefined).
    Vec2 worldScale = WorldScale();
    if (worldScale.x == 0 || worldScale.y == 0) return false;
    // Testing in local space follows the rotated shape itself, not the larger box that WorldRect
    // gives.
    Vec2 local = WorldToLocal(world);
    Rect r = LocalRect();
    return r.width > 0 && r.height > 0 && r.Contains(local);
}

Vec2 RectTransform::WorldPosition() const { return LocalToWorld({0, 0}); }

void RectTransform::SetWorldPosition(Vec2 position) {
    Vec2 inParent = position;
    if (SceneObject* parent = owner->Parent()) inParent = parent->Transform().WorldToLocal(position);
    SetLocalPosition(inParent);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    // The corners go round the rectangle, so neighbours in the array share an edge.
    Rect r = LocalRect();
    return {LocalToWorld({r.x, r.y}), LocalToWorld({r.x, r.y + r.height}),
            LocalToWorld({r.x + r.width, r.y + r.height}), LocalToWorld({r.x + r.width, r.y})};
}

// The upright box around the corners: a 10 by 10 square turned by 45 degrees gives about 14.1 by
// 14.1.
Rect RectTransform::WorldRect() const {
    auto corners = WorldCorners();
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float RectTransform::WorldRotation() const {
    // The sum is not wrapped: 270 under 180 gives 450.
    float total = rotation;
    if (SceneObject* parent = owner->Parent()) total += parent->Transform().WorldRotation();
    return total;
}

Vec2 RectTransform::WorldScale() const {
    Vec2 total = scale;
    // Scales multiply axis by axis, without regard to rotation; a zero anywhere up the chain makes
    // that axis zero.
    if (SceneObject* parent = owner->Parent()) total = total.Scaled(parent->Transform().WorldScale());
    return total;
}

}  // namespace engine
