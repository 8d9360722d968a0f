/*
 * Turns draw calls made in the engine's y-up coordinates into page calls in y-down canvas pixels.
 * Most shapes go over in local coordinates with the flipped transform from Matrix; polygons and
 * the clip are flipped here point by point or as a rectangle. The draw methods pass their colour
 * through Faded first and return early when nothing would show. Sprite pixels cross to the page
 * once per serial number and are drawn by id after that.
 */
#include "engine/platform/web/CanvasRenderer.h"

#include "engine/platform/web/WebImports.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

// Negating both y parts and measuring the origin from the top does the flip. With an output 600
// high, axisY (0, 1) and origin y 100, local y 50 lands at 500 - 50 = 450, which is 600 - 150.
std::array<float, 6> CanvasRenderer::Matrix(const Affine2& map) const {
    return {map.axisX.x, -map.axisX.y, map.axisY.x, -map.axisY.y, map.origin.x, outputSize.y - map.origin.y};
}

void CanvasRenderer::Clear(Color background) { mindlab_draw_clear(background.r, background.g, background.b); }

// A null rectangle sends flag 0, meaning no clip. Otherwise y is the lower edge, so the height is
// subtracted too: y 100 and height 50 on a 600 high output give a canvas top of 450.
void CanvasRenderer::ApplyClip(const Rect* screen) {
    if (!screen) return mindlab_draw_clip(0, 0, 0, 0, 0);
    mindlab_draw_clip(1, screen->x, outputSize.y - screen->y - screen->height, screen->width, screen->height);
}

void CanvasRenderer::FillRect(const Affine2& map, const Rect& local, Color color) {
    FillRoundedRect(map, local, 0, color);
}

void CanvasRenderer::FillRoundedRect(const Affine2& map, const Rect& local, float radius, Color color) {
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    const auto m = Matrix(map);
    mindlab_draw_rounded_rect(m.data(), local.x, local.y, local.width, local.height, radius, color.r, color.g, color.b,
                              color.a);
}

void CanvasRenderer::FillEllipse(const Affine2& map, const Rect& local, Color color) {
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    const auto m = Matrix(map);
    const Vec2 centre = local.Center();
    mindlab_draw_ellipse(m.data(), centre.x, centre.y, local.width / 2, local.height / 2, color.r, color.g, color.b,
                         color.a);
}

void CanvasRenderer::FillPolygon(const Affine2& map, std::span<const Vec2> local, Color color) {
    color = Faded(color);
    if (color.a <= 0 || local.size() < 3) return;
    std::vector<float> xy;
    xy.reserve(local.size() * 2);
    for (const Vec2& p : local) {
        // The path call takes no matrix, so each point is mapped and flipped here.
        const Vec2 s = map.Apply(p);
        xy.push_back(s.x);
        xy.push_back(outputSize.y - s.y);
    }
    mindlab_draw_path(xy.data(), static_cast<int>(local.size()), color.r, color.g, color.b, color.a);
}

void CanvasRenderer::DrawSprite(const Affine2& map, const Rect& local, const Sprite& sprite, Color color) {
    color = Faded(color);
    if (color.a <= 0 || sprite.Width() <= 0 || sprite.Height() <= 0) return;
    const auto id = static_cast<int>(sprite.SerialNumber());
    // The insert succeeds only the first time a serial number is seen, so the upload comes before
    // the first draw by that id. Changed pixels under an old serial number would not be sent
    // again.
    if (uploaded.insert(sprite.SerialNumber()).second) {
        mindlab_sprite_upload(id, sprite.Width(), sprite.Height(), sprite.Pixels().argb.data());
    }
    const auto m = Matrix(map);
    mindlab_draw_sprite(id, m.data(), local.x, local.y, local.width, local.height, color.r, color.g, color.b, color.a);
}

void CanvasRenderer::DrawTextRun(const Affine2& map, Vec2 topLeft, float rasterScale, std::string_view text,
                                 FontStyle style, int pixelSize, Color color, int outline) {
    color = Faded(color);
    if (color.a <= 0 || rasterScale <= 0 || text.empty()) return;
    // The run is drawn in pixels of its raster scale from its top-left corner, y down.
    Affine2 run = map;
    run.origin = map.Apply(topLeft);
    run.axisX = map.axisX * (1.0f / rasterScale);
    // The minus cancels the flip in Matrix, so text rows run downwards. At raster scale 2 with
    // axisY (0, 1), this gives (0, -0.5) and Matrix turns it into +0.5: text pixel row 10 lies 5
    // canvas pixels below the corner.
    run.axisY = map.axisY * (-1.0f / rasterScale);
    auto m = Matrix(run);
    mindlab_draw_text(m.data(), text.data(), static_cast<int>(text.size()), style.bold, style.italic, pixelSize, color.r,
                      color.g, color.b, color.a, outline);
}

void CanvasRenderer::DrawShadow(const Affine2& map, const Rect& local, float radius, float size, Vec2 offset,
                                Color color, bool inset) {
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    const auto m = Matrix(map);
    mindlab_draw_shadow(m.data(), local.x, local.y, local.width, local.height, radius, size, offset.x, offset.y, color.r,
                        color.g, color.b, color.a, inset, settings.softShadows);
}

void CanvasRenderer::DrawBlurredBackdrop(const Affine2& map, const Rect& local, float radius, Color tint) {
    Color faded = Faded(tint);
    if (faded.a < 2.0f / 255.0f || local.width <= 0 || local.height <= 0) return;
    // The plain fill gets the original tint because it applies Faded itself; passing the faded
    // colour would fade it twice.
    if (!settings.blur) return FillRoundedRect(map, local, radius, tint);
    const auto m = Matrix(map);
    mindlab_draw_backdrop(m.data(), local.x, local.y, local.width, local.height, radius, faded.r, faded.g, faded.b,
                          faded.a);
}

}  // namespace engine
