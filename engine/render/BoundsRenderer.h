// A renderer that draws no pixels: it sums where each shape would land on screen, so that a frame
// can tell which pixels an object covers before anything is drawn. The bounds are generous (every
// pixel a shape touches, its feathered edge and a text run's overhang included), never too small:
// a partial frame redraws what lies inside them and trusts the rest of the screen to be unchanged.
#pragma once

#include "engine/render/Renderer.h"

#include <optional>

namespace engine {

class BoundsRenderer final : public Renderer {
public:
    explicit BoundsRenderer(Vec2 outputSize) : Renderer(outputSize) {}
    // Measures shadows as this renderer casts them.
    void ReachLike(const Renderer& drawing) { shadowReach = drawing.ShadowReach(); }

    // What was drawn since the last Reset, in screen pixels (y up); empty when nothing was.
    const std::optional<Rect>& Bounds() const { return bounds; }
    // Whether a blurred backdrop was drawn since the last Reset.
    bool ReadsBackdrop() const { return readsBackdrop; }
    void Reset() {
        bounds.reset();
        readsBackdrop = false;
    }

    void FillRect(const Affine2& map, const Rect& local, Color color) override;
    void FillRoundedRect(const Affine2& map, const Rect& local, float radius, Color color) override;
    void FillEllipse(const Affine2& map, const Rect& local, Color color) override;
    void FillPolygon(const Affine2& map, std::span<const Vec2> local, Color color) override;
    void DrawSprite(const Affine2& map, const Rect& local, const Sprite& sprite, Color color) override;
    void DrawTextRun(const Affine2& map, Vec2 topLeft, float rasterScale, std::string_view text, FontStyle style,
                     int pixelSize, Color color, int outline = 0) override;
    void DrawShadow(const Affine2& map, const Rect& local, float radius, float size, Vec2 offset, Color color,
                    bool inset) override;
    void DrawBlurredBackdrop(const Affine2& map, const Rect& local, float radius, Color tint) override;

protected:
    void Clear(Color) override {}
    void ClearArea(const Rect&, Color) override {}
    void ApplyClip(const Rect*) override {}

private:
    std::optional<Rect> bounds;
    bool readsBackdrop = false;
    float shadowReach = 1;

    // Adds the screen box of a local rectangle, grown by this many pixels on every side.
    void AddLocal(const Affine2& map, const Rect& local, float grownBy);
    void AddScreen(const Rect& screen);
};

// The smallest rectangle of whole pixels that holds both.
Rect UnionOf(const Rect& a, const Rect& b);
// The part two rectangles share (empty: zero width or height).
Rect IntersectionOf(const Rect& a, const Rect& b);
// The rectangle grown outwards to whole pixels.
Rect WholePixels(const Rect& r);

}  // namespace engine
