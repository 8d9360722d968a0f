// The renderer of the browser build: every shape becomes a call into the page, which draws it on
// its canvas with the Canvas 2D API (paths, rounded rectangles, ellipses, images, text with the
// shipped fonts, shadows and a blurred copy of the canvas for backdrops).
#pragma once

#include "engine/render/Renderer.h"

#include <array>
#include <unordered_set>

namespace engine {

class CanvasRenderer final : public Renderer {
public:
    explicit CanvasRenderer(Vec2 outputSize) : Renderer(outputSize) {}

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
    // The page's blur is a Gaussian of 6 pixels' deviation at scale 1; four deviations hold all of
    // what it reads.
    float BackdropReach() const override { return 24; }
    // The page's shadow blur is a Gaussian of half its size's deviation; four deviations hold it.
    float ShadowReach() const override { return 2; }

protected:
    void Clear(Color background) override;
    // The page fills what its clip lets through, and a partial frame's clip is its area.
    void ClearArea(const Rect&, Color background) override { Clear(background); }
    void ApplyClip(const Rect* screen) override;

private:
    std::unordered_set<unsigned long long> uploaded;

    // The canvas matrix of a map: local y up to canvas pixels y down.
    std::array<float, 6> Matrix(const Affine2& map) const;
};

}  // namespace engine
