// Where a floating note (a toast, a "sending your results" line) can sit without hiding what
// matters: the spot nearest its preferred place at the bottom or top centre, moving sideways and
// then inwards, that covers no control the pointer can reach and, where it can, no text shown.
#pragma once

#include "engine/core/Vec2.h"

#include <optional>
#include <span>

namespace engine {

class Canvas;
class SceneObject;

enum class ScreenEdge { Bottom, Top };

struct ClearSpotRequest {
    Vec2 size;                   // of the note, in canvas units
    ScreenEdge edge = ScreenEdge::Bottom;
    float margin = 48;           // from the edge, in canvas units, at the preferred place
    const SceneObject* note = nullptr;  // left out of what it must keep clear of
    float closestMargin = -1;    // FindClear: nearer the edge than margin, where nothing else is free
};

class ClearSpot {
public:
    static constexpr float CLEARANCE = 8;  // canvas units kept between the note and a control

    // The note's anchored position for a pivot and anchor at the centre of the edge: x from the
    // centre, y from the edge (up from the bottom, down from the top as a negative number).
    static Vec2 Find(const Canvas& canvas, const ClearSpotRequest& request);

    struct Spot {
        std::size_t size;  // which of the sizes fits there
        Vec2 position;
    };
    // The nearest spot clear of every control and every shown text for the first of the sizes
    // (widest first, say) that has one; nothing when none has.
    static std::optional<Spot> FindClear(const Canvas& canvas, const ClearSpotRequest& request,
                                         std::span<const Vec2> sizes);
};

}  // namespace engine
