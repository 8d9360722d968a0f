/*
 * Turns each draw call into a screen box and merges the boxes into one running rectangle. Shapes
 * pass through AddLocal, which maps and widens a local rectangle, and then AddScreen, which joins
 * it to the bounds; polygons, text and outer shadows first work out a local rectangle of their
 * own. Clips and colours play no part, so a clipped or transparent shape counts in full. The
 * bounds and the backdrop flag accumulate until Reset.
 */
#include "engine/render/BoundsRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Every renderer rounds a shape's edges to pixels its own way and feathers polygon edges by a
// pixel; two pixels hold all of it.
constexpr float EDGE_SLACK = 2;
}  // namespace

Rect UnionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a zero size instead of a negative one: 0..10 and 20..30 give x
// 20, width 0.
Rect IntersectionOf(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The far edge is rounded, not the width: x 1.8 with width 2.5 ends at 4.3, so the result runs
// from 1 to 5.
Rect WholePixels(const Rect& r) {
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    return {x0, y0, std::ceil(r.x + r.width) - x0, std::ceil(r.y + r.height) - y0};
}

void BoundsRenderer::AddScreen(const Rect& screen) {
    if (!(screen.width > 0) || !(screen.height > 0)) return;
    // The first box is taken as it is; joining it to a default rectangle would pull the origin
    // into the bounds.
    bounds = bounds ? UnionOf(*bounds, screen) : screen;
}

void BoundsRenderer::AddLocal(const Affine2& map, const Rect& local, float grownBy) {
    // All four corners are mapped because under a rotation any of them can be the outermost.
    const Vec2 corners[4] = {map.Apply(local.Min()), map.Apply({local.x + local.width, local.y}), map.Apply(local.Max()),
                             map.Apply({local.x, local.y + local.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Added after mapping, so it is in screen pixels whatever the map's scale: 10..20 becomes
    // 8..22.
    const float by = grownBy + EDGE_SLACK;
    AddScreen({x0 - by, y0 - by, x1 - x0 + 2 * by, y1 - y0 + 2 * by});
}

void BoundsRenderer::FillRect(const Affine2& map, const Rect& local, Color) { AddLocal(map, local, 0); }

void BoundsRenderer::FillRoundedRect(const Affine2& map, const Rect& local, float, Color) { AddLocal(map, local, 0); }

void BoundsRenderer::FillEllipse(const Affine2& map, const Rect& local, Color) { AddLocal(map, local, 0); }

void BoundsRenderer::FillPolygon(const Affine2& map, std::span<const Vec2> local, Color) {
    if (local.empty()) return;
    float x0 = local[0].x, x1 = local[0].x, y0 = local[0].y, y1 = local[0].y;
    for (const Vec2& p : local) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    AddLocal(map, {x0, y0, x1 - x0, y1 - y0}, 0);
}

void BoundsRenderer::DrawSprite(const Affine2& map, const Rect& local, const Sprite&, Color) { AddLocal(map, local, 0); }

void BoundsRenderer::DrawTextRun(const Affine2& map, Vec2 topLeft, float rasterScale, std::string_view text,
                                 FontStyle style, int pixelSize, Color, int outline) {
    if (rasterScale <= 0 || text.empty()) return;
    const Vec2 size = FontLibrary::Shared().Measure(text, style, pixelSize);
    // A line is measured by its advances; slanted and wide letters reach past them, and a page's
    // fonts set their letters a little apart from ours.
    const float overhang = std::max(2.0f, pixelSize / 4.0f) + static_cast<float>(outline);
    // Pixels become local units here, since the map scales them up again: size 32 with outline 3
    // overhangs 11 pixels, or 5.5 units at a raster scale of 2.
    const float reach = overhang / rasterScale;
    const Rect run{topLeft.x - reach, topLeft.y - size.y / rasterScale - reach, size.x / rasterScale + 2 * reach,
                   size.y / rasterScale + 2 * reach};
    AddLocal(map, run, 0);
}

void BoundsRenderer::DrawShadow(const Affine2& map, const Rect& local, float, float size, Vec2 offset, Color,
                                bool inset) {
    if (inset) return AddLocal(map, local, 0);
    // Grown in local units, so the map scales the fade with the shape; at a reach of 1.5, size 10
    // adds 15 on every side.
    const float grown = std::max(size, 0.0f) * shadowReach;
    const Rect body{local.x + offset.x - grown, local.y + offset.y - grown, local.width + 2 * grown,
                    local.height + 2 * grown};
    AddLocal(map, body, 0);
}

void BoundsRenderer::DrawBlurredBackdrop(const Affine2& map, const Rect& local, float, Color) {
    readsBackdrop = true;
    AddLocal(map, local, 0);
}

}  // namespace engine
