// 2D overlap queries against every box collider that is enabled on an active object. Colliders
// enter a registry when they are enabled and leave it when they are disabled or freed; a query
// walks the registry and reads each collider's place at that moment, so there is no separate
// physics world to keep in step with objects that were just moved.
#pragma once

#include "engine/core/Vec2.h"

#include <cstddef>
#include <vector>

namespace engine {

class BoxCollider;

class Physics2D {
public:
    // Two boxes overlap when their interiors share an area or a line of positive length; boxes
    // that only touch along an edge or at a corner do not. Negative sizes count as positive.
    static bool BoxesOverlap(Vec2 centreA, Vec2 sizeA, const Rect& b);

    // The first collider, in the order they were enabled, whose world box overlaps the unrotated
    // box of this centre and size (world coordinates); null when none does.
    static BoxCollider* OverlapBox(Vec2 centre, Vec2 size);
    // Every collider overlapping the box, in the order they were enabled.
    static std::vector<BoxCollider*> OverlapBoxAll(Vec2 centre, Vec2 size);
    // The same into a caller's list (cleared first), so that a loop of queries does not allocate.
    static std::size_t OverlapBoxAll(Vec2 centre, Vec2 size, std::vector<BoxCollider*>& results);

    // Colliders in the registry (enabled, on active objects), including those being destroyed.
    static std::size_t ColliderCount();

private:
    friend class BoxCollider;
    static void Register(BoxCollider& collider);
    static void Unregister(BoxCollider& collider);
};

}  // namespace engine
