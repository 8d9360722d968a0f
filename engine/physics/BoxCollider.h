// An axis-aligned box attached to a scene object for 2D overlap queries. Its world box is centred
// on the object's pivot (its world position) plus the offset, sized by size; both follow the
// object's world scale, and rotation is ignored, so the box stays unrotated.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class BoxCollider : public Component {
public:
    Vec2 size{100, 100};  // the default size of a new rectangle
    Vec2 offset{0, 0};

    ~BoxCollider() override;

    // Worked out from the object's place at the time of the call, so that a move made a moment
    // ago (earlier in the same physics step) is already in it.
    Rect WorldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
