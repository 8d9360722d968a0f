// The renderer over SDL2's renderer, into a window or an offscreen surface alike. It flips to SDL's
// y-down only here. Filled shapes are triangle lists (SDL_RenderGeometry), so rotation and scale cost
// nothing extra; axis-aligned rectangles, rounded corners, discs and text use plain blits of cached
// pictures, which the software renderer of a headless run draws fast.
#pragma once

#include "engine/platform/sdl/TextCache.h"
#include "engine/render/Renderer.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Does not take ownership of the SDL renderer; outputSize is its drawable size in pixels.
    SdlRenderer(SDL_Renderer* native, Vec2 outputSize);
    ~SdlRenderer() override;

    SDL_Renderer* Native() const { return native; }
    void EndFrame() override;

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

    TextCache& Texts() { return texts; }
    std::uint64_t TrianglesDrawn() const { return triangles; }

protected:
    void Clear(Color background) override;
    void ClearArea(const Rect& area, Color background) override;
    void ApplyClip(const Rect* screen) override;

private:
    SDL_Renderer* native;
    TextCache texts;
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
};

}  // namespace engine
