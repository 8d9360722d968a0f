#include "engine/physics/Physics2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Kept in enable order. Everything runs on the frame-loop thread, and a query calls no user
// code, so the list cannot change while a query walks it. Never freed: a collider destroyed
// during static destruction must still find it.
std::vector<BoxCollider*>& Registry() {
    static auto* colliders = new std::vector<BoxCollider*>();
    return *colliders;
}

// A collider whose component or object (or an ancestor) is destroyed this frame is gone from
// the scene's point of view, though it is only freed at the end of the frame: the symbols of a
// new trial, placed in the frame the old ones were destroyed, must not avoid them.
bool IsBeingDestroyed(const BoxCollider& collider) {
    if (collider.IsBeingDestroyed()) return true;
    for (const SceneObject* at = &collider.Object(); at; at = at->Parent())
        if (at->IsBeingDestroyed()) return true;
    return false;
}

template <class Visit>
void ForEachOverlapping(Vec2 centre, Vec2 size, Visit visit) {
    for (BoxCollider* collider : Registry()) {
        if (IsBeingDestroyed(*collider)) continue;
        if (Physics2D::BoxesOverlap(centre, size, collider->WorldBox()) && !visit(collider)) return;
    }
}

}  // namespace

bool Physics2D::BoxesOverlap(Vec2 centreA, Vec2 sizeA, const Rect& b) {
    float halfWidth = std::fabs(sizeA.x) / 2;
    float halfHeight = std::fabs(sizeA.y) / 2;
    // Written so that a NaN anywhere makes the comparisons false: no overlap.
    return centreA.x - halfWidth < b.x + b.width && b.x < centreA.x + halfWidth &&
           centreA.y - halfHeight < b.y + b.height && b.y < centreA.y + halfHeight;
}

BoxCollider* Physics2D::OverlapBox(Vec2 centre, Vec2 size) {
    BoxCollider* first = nullptr;
    ForEachOverlapping(centre, size, [&](BoxCollider* collider) {
        first = collider;
        return false;
    });
    return first;
}

std::vector<BoxCollider*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size) {
    std::vector<BoxCollider*> results;
    OverlapBoxAll(centre, size, results);
    return results;
}

std::size_t Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, std::vector<BoxCollider*>& results) {
    results.clear();
    ForEachOverlapping(centre, size, [&](BoxCollider* collider) {
        results.push_back(collider);
        return true;
    });
    return results.size();
}

std::size_t Physics2D::ColliderCount() { return Registry().size(); }

void Physics2D::Register(BoxCollider& collider) {
    auto& colliders = Registry();
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void Physics2D::Unregister(BoxCollider& collider) { std::erase(Registry(), &collider); }

}  // namespace engine
