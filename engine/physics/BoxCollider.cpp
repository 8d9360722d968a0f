#include "engine/physics/BoxCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

#include <cmath>

namespace engine {

BoxCollider::~BoxCollider() {
    // A collider freed without its disable step (a scene torn down in an unusual order) must not
    // stay in the registry as a dangling entry.
    Physics2D::Unregister(*this);
}

Rect BoxCollider::WorldBox() const {
    const RectTransform& transform = Object().Transform();
    Vec2 scale = transform.WorldScale();
    Vec2 centre = transform.WorldPosition() + offset.Scaled(scale);
    float width = std::fabs(size.x * scale.x);
    float height = std::fabs(size.y * scale.y);
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

void BoxCollider::OnEnable() { Physics2D::Register(*this); }

void BoxCollider::OnDisable() { Physics2D::Unregister(*this); }

}  // namespace engine
