// Where a floating note (a toast, a "sending your results" line) can sit without hiding what
// matters: the spot nearest its preferred place at the bottom or top centre, moving sideways and
// then inwards, that covers no control the pointer can reach and, where it can, no text shown.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Canvas;
class SceneObject;

enum class ScreenEdge { Bottom, Top };

struct ClearSpotRequest {
    Vec2 size;                   // of the note, in canvas units
    ScreenEdge edge = ScreenEdge::Bottom;
    float margin = 48;           // from the edge, in canvas units, at the preferred place
    const SceneObject* note = nullptr;  // left out of what it must keep clear of
};

class ClearSpot {
public:
    static constexpr float CLEARANCE = 8;  // canvas units kept between the note and a control

    // The note's anchored position for a pivot and anchor at the centre of the edge: x from the
    // centre, y from the edge (up from the bottom, down from the top as a negative number).
    static Vec2 Find(const Canvas& canvas, const ClearSpotRequest& request);
};

}  // namespace engine
