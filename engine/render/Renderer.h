// Draws the widget tree through SDL2, into a window or an offscreen surface alike. Callers give
// shapes in a widget's own space with the Affine2 of its rectangle, y up; the renderer turns them
// into screen pixels and flips to SDL's y-down only here. Filled shapes are triangle lists
// (SDL_RenderGeometry), so rotation and scale cost nothing extra; axis-aligned rectangles and
// text use plain blits. Colours are multiplied by the alpha stack (canvas groups, fades).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/quality/RenderSettings.h"
#include "engine/platform/sdl/TextCache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Sprite;

class Renderer {
public:
    // Does not take ownership of the SDL renderer; outputSize is its drawable size in pixels.
    Renderer(SDL_Renderer* native, Vec2 outputSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Native() const { return native; }
    Vec2 OutputSize() const { return outputSize; }
    void SetOutputSize(Vec2 size) { outputSize = size; }
    const RenderSettings& Settings() const { return settings; }
    void SetSettings(const RenderSettings& value) { settings = value; }

    void BeginFrame(Color background);
    void EndFrame();

    void FillRect(const Affine2& map, const Rect& local, Color color);
    void FillRoundedRect(const Affine2& map, const Rect& local, float radius, Color color);
    void FillEllipse(const Affine2& map, const Rect& local, Color color);
    // A polygon whose every point can be seen from its centroid (convex and star shapes).
    void FillPolygon(const Affine2& map, std::span<const Vec2> local, Color color);
    void DrawSprite(const Affine2& map, const Rect& local, const Sprite& sprite, Color color);
    // One run of text with its top-left corner at topLeft; rasterScale is pixels per local unit,
    // the scale the run was laid out for (pixelSize already includes it). With an outline (in
    // pixels) it draws the run's rim instead: the letters grown by that much all round, in place
    // around the run, so that the run drawn after it sits inside the rim.
    void DrawTextRun(const Affine2& map, Vec2 topLeft, float rasterScale, std::string_view text, FontStyle style,
                     int pixelSize, Color color, int outline = 0);
    // A shadow of a rounded rectangle: cast outside it (offset by offset) or, inset, inside its
    // edges. size is how far it fades out; without soft shadows it is a hard-edged copy.
    void DrawShadow(const Affine2& map, const Rect& local, float radius, float size, Vec2 offset, Color color,
                    bool inset);
    // What has been drawn so far under the rectangle, blurred and tinted; without blur a plain
    // translucent fill of the colour.
    void DrawBlurredBackdrop(const Affine2& map, const Rect& local, float radius, Color tint);

    // Clipping to a screen rectangle (y up); nested clips intersect.
    void PushClip(const Rect& screen);
    void PopClip();
    void PushAlpha(float alpha);
    void PopAlpha();

    TextCache& Texts() { return texts; }
    std::uint64_t TrianglesDrawn() const { return triangles; }

private:
    SDL_Renderer* native;
    Vec2 outputSize;
    RenderSettings settings;
    TextCache texts;
    std::vector<Rect> clips;
    std::vector<float> alphas{1.0f};
    std::unordered_map<unsigned long long, SDL_Texture*> spriteTextures;
    std::unordered_map<int, std::array<SDL_Texture*, 4>> cornerTextures;  // by radius in pixels
    std::unordered_map<std::uint32_t, SDL_Texture*> discTextures;         // by width << 16 | height
    SDL_Texture* blurTexture = nullptr;
    int blurWidth = 0;
    int blurHeight = 0;
    std::vector<std::uint32_t> blurPixels;
    std::vector<std::uint32_t> blurSource;
    // What the last blur was made from: an unchanged backdrop (a still screen) reuses its texture.
    std::vector<std::uint32_t> lastBlurSource;
    int lastBlurX = 0, lastBlurY = 0, lastBlurWidth = 0, lastBlurHeight = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::uint64_t triangles = 0;

    Color Faded(Color color) const;
    void FillOutline(std::span<const Vec2> screen, Color color, bool feather);
    void FeatherOutline(std::span<const Vec2> screen, Color color);
    void FillUprightRoundedRect(const Affine2& map, const Rect& local, float radius, Color color);
    SDL_Texture* CornerTexture(int radius, int corner);
    SDL_Texture* DiscTexture(int width, int height);
    bool FillUprightEllipse(const Affine2& map, const Rect& local, Color color);
    void FillRing(std::span<const Vec2> inner, Color innerColor, std::span<const Vec2> outer, Color outerColor);
    void Flush(SDL_Texture* texture = nullptr);
    SDL_Texture* TextureOf(const Sprite& sprite);
    SDL_Texture* BlurRegion(int x, int y, int width, int height);
    void ApplyClip();
};

// Outline of a rounded rectangle in its own space, counter-clockwise, segments+1 points per corner
// (so two outlines with the same segments pair up point by point).
std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments);

}  // namespace engine
