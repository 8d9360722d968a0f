/*
 * Compares the two texts in world space, where their edges can be measured against each other,
 * then turns the difference into the follower's own units before moving its top offset.
 */
#include "game/scenes/kit/FollowBelow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game::scenes {

namespace {
// Canvas units per screen pixel of an object.
float UnitsPerPixel(engine::SceneObject& object) {
    // An object 200 units wide that covers 100 in the world gives 2; one without width falls back
    // to 1, which avoids a division by zero.
    const engine::Rect world = object.Transform().WorldRect();
    const float width = object.Transform().Size().x;
    return world.width > 0 ? width / world.width : 1;
}
}  // namespace

void FollowBelow::Place() {
    engine::Text* top = above.Get();
    if (!top || !top->Object().ActiveInHierarchy()) return;
    engine::SceneObject& upper = top->Object();
    const engine::Rect upperWorld = upper.Transform().WorldRect();
    const float upperPixels = 1 / UnitsPerPixel(upper);
    const engine::TextLayout& layout = top->Layout();
    const bool empty = layout.runs.empty();
    // An empty text above takes neither height nor gap, so the follower moves up to its top edge.
    const float drawnHeight = empty ? 0 : layout.height * upperPixels;
    const float gap = empty ? 0 : gapLines * top->ResolvedFontSize() * upperPixels;
    // With y upwards, a top edge at 500, 60 of drawn lines and a gap of 15 give 425.
    const float wantedTop = upperWorld.y + upperWorld.height - drawnHeight - gap;
    engine::RectTransform& own = Object().Transform();
    const engine::Rect world = own.WorldRect();
    const float shift = (wantedTop - (world.y + world.height)) * UnitsPerPixel(Object());
    if (std::abs(shift) < 0.25f) return;
    own.SetOffsetMax({own.OffsetMax().x, own.OffsetMax().y + shift});
}

engine::Text& Below(engine::Text& text, engine::Text& above, float gapLines) {
    auto& follow = text.Object().AddComponent<FollowBelow>();
    follow.above = &above;
    follow.gapLines = gapLines;
    follow.Place();
    return text;
}

}  // namespace game::scenes
