// A 2D affine map from a widget's own space (origin at its pivot, y up) to screen pixels (y up).
// Built from a rectangle transform so that rotation and scale of every parent are included.
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Vec2.h"

namespace engine {

struct Affine2 {
    Vec2 origin{0, 0};
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // Length of one local unit along x on screen (the scale the text is rasterised at).
    float ScaleX() const { return axisX.Length(); }
    float ScaleY() const { return axisY.Length(); }
    // True when the map only scales and moves (no rotation), so a plain blit is exact.
    bool IsAxisAligned() const { return axisX.y == 0 && axisY.x == 0 && axisX.x > 0 && axisY.y > 0; }

    static Affine2 Of(const RectTransform& transform) {
        Vec2 o = transform.LocalToWorld({0, 0});
        return {o, transform.LocalToWorld({1, 0}) - o, transform.LocalToWorld({0, 1}) - o};
    }
};

}  // namespace engine
