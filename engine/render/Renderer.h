// The drawing interface the widget tree draws through, one implementation per platform (SDL2 into a
// window or an offscreen surface, the browser's Canvas 2D). Callers give shapes in a widget's own
// space with the Affine2 of its rectangle, y up; an implementation turns them into its own pixels.
// Colours are multiplied by the alpha stack (canvas groups, fades); clips nest and intersect. The
// stacks and the settings are kept here, so that every platform treats them alike.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/quality/RenderSettings.h"
#include "engine/render/Affine2.h"
#include "engine/render/FontLibrary.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

class Renderer {
public:
    explicit Renderer(Vec2 outputSize) : outputSize(outputSize) {}
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The drawable size in pixels.
    Vec2 OutputSize() const { return outputSize; }
    void SetOutputSize(Vec2 size) { outputSize = size; }
    const RenderSettings& Settings() const { return settings; }
    void SetSettings(const RenderSettings& value) { settings = value; }

    // Clears to the background and resets the clip and alpha stacks.
    void BeginFrame(Color background);
    // Begins a frame that draws only inside one area of the screen (whole pixels, y up): the area
    // is cleared to the background and every clip is cut to it, and the pixels outside keep what
    // was drawn before. Drawing the whole picture this way gives, inside the area, exactly the
    // pixels a whole frame gives.
    void BeginFrameIn(Color background, const Rect& area);
    virtual void EndFrame() {}

    // How far (in pixels, at a map scale of 1) a blurred backdrop reads what lies around its
    // rectangle; 0 when it reads only what is under the rectangle itself.
    virtual float BackdropReach() const { return 0; }
    // How far a soft shadow reaches past the rectangle it is cast from, as a multiple of its size.
    virtual float ShadowReach() const { return 1; }

    virtual void FillRect(const Affine2& map, const Rect& local, Color color) = 0;
    virtual void FillRoundedRect(const Affine2& map, const Rect& local, float radius, Color color) = 0;
    virtual void FillEllipse(const Affine2& map, const Rect& local, Color color) = 0;
    // A polygon whose every point can be seen from its centroid (convex and star shapes).
    virtual void FillPolygon(const Affine2& map, std::span<const Vec2> local, Color color) = 0;
    virtual void DrawSprite(const Affine2& map, const Rect& local, const Sprite& sprite, Color color) = 0;
    // One run of text with its top-left corner at topLeft; rasterScale is pixels per local unit,
    // the scale the run was laid out for (pixelSize already includes it). With an outline (in
    // pixels) it draws the run's rim instead: the letters grown by that much all round, in place
    // around the run, so that the run drawn after it sits inside the rim.
    virtual void DrawTextRun(const Affine2& map, Vec2 topLeft, float rasterScale, std::string_view text,
                             FontStyle style, int pixelSize, Color color, int outline = 0) = 0;
    // A shadow of a rounded rectangle: cast outside it (offset by offset) or, inset, inside its
    // edges. size is how far it fades out; without soft shadows it is a hard-edged copy.
    virtual void DrawShadow(const Affine2& map, const Rect& local, float radius, float size, Vec2 offset, Color color,
                            bool inset) = 0;
    // What has been drawn so far under the rectangle, blurred and tinted; without blur a plain
    // translucent fill of the colour.
    virtual void DrawBlurredBackdrop(const Affine2& map, const Rect& local, float radius, Color tint) = 0;

    // Clipping to a screen rectangle (y up); nested clips intersect.
    void PushClip(const Rect& screen);
    void PopClip();
    void PushAlpha(float alpha);
    void PopAlpha();

protected:
    // Clears the whole output to an opaque colour, without clipping.
    virtual void Clear(Color background) = 0;
    // Replaces the pixels of a screen area (y up, whole pixels) with an opaque colour.
    virtual void ClearArea(const Rect& area, Color background) = 0;
    // Makes the innermost clip (none when empty) the one that drawing is cut to.
    virtual void ApplyClip(const Rect* screen) = 0;
    // The colour multiplied by the alpha stack.
    Color Faded(Color color) const { return color.WithAlpha(color.a * alphas.back()); }
    float CurrentAlpha() const { return alphas.back(); }

    Vec2 outputSize;
    RenderSettings settings;

private:
    std::vector<Rect> clips;
    // The area a partial frame draws in; every clip is cut to it.
    std::optional<Rect> frameArea;

    const Rect* InnermostClip() const;
    std::vector<float> alphas{1.0f};
};

// Outline of a rounded rectangle in its own space, counter-clockwise, segments+1 points per corner
// (so two outlines with the same segments pair up point by point).
std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments);

}  // namespace engine
