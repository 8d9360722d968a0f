/*
 * Draws shapes, sprites, text, shadows and blurred backdrops through an SDL renderer. Positions
 * come out of the map with y pointing up and are flipped against the output height just before
 * they reach SDL. Upright rectangles, sprites and text go out as fills or texture copies, while
 * turned ones and polygons gather in the shared vertices and indices, which Flush sends and
 * empties. Between calls the draw blend mode is blending, so code that switches it off for an
 * opaque fill must switch it back on.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Width in pixels of the rim that fades to transparent around an antialiased outline.
constexpr float FEATHER_PIXELS = 1.0f;
constexpr int SHADOW_SEGMENTS = 8;
// The blur works on a picture reduced by this factor, so a radius of 3 there spans about 12 screen
// pixels to each side in one pass.
constexpr int BLUR_DOWNSCALE = 4;
constexpr int BLUR_RADIUS = 3;

SDL_Color ToSdl(Color c) {
    // Adding a half rounds to the nearest step instead of down: 0.5 becomes 128. The clamp keeps
    // out-of-range colours from wrapping.
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// One segment per two pixels of radius, within limits: radius 4 gives 3, radius 10 gives 5 and
// radius 40 gives 12.
int CornerSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels / 2.0f), 3, 12); }

// Shoelace sum over the closed outline. With y pointing up it is positive for counter-clockwise
// points, and OutwardNormals uses only the sign.
float SignedArea(std::span<const Vec2> points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Drops points within 0.01 of the one kept before them, and closing points that fall back on the
// first. A zero-length edge has no direction, so it would spoil the normals of its corners.
std::vector<Vec2> WithoutRepeats(std::span<const Vec2> points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        if (out.empty() || Distance(out.back(), p) > 0.01f) out.push_back(p);
    while (out.size() > 1 && Distance(out.front(), out.back()) <= 0.01f) out.pop_back();
    return out;
}

Vec2 Normalised(Vec2 v) {
    float length = v.Length();
    // A zero vector stays zero instead of dividing by zero.
    return length > 0 ? v / length : Vec2{0, 0};
}

// Outward normals at each point of a closed outline, mitred so that a rim has an even width.
std::vector<Vec2> OutwardNormals(std::span<const Vec2> points) {
    float orientation = SignedArea(points) >= 0 ? 1.0f : -1.0f;
    std::size_t n = points.size();
    std::vector<Vec2> edgeNormals(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = points[(i + 1) % n] - points[i];
        // Turning an edge clockwise points out of a counter-clockwise outline; the orientation
        // factor flips it for a clockwise one.
        edgeNormals[i] = Normalised(Vec2{d.y, -d.x} * orientation);
    }
    std::vector<Vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = edgeNormals[(i + n - 1) % n];
        Vec2 b = edgeNormals[i];
        Vec2 sum = Normalised(a + b);
        float cosHalf = sum.x * b.x + sum.y * b.y;
        // The corner normal is lengthened by one over the cosine of half the turn, which keeps the
        // rim equally wide along both edges. At a right angle the cosine is 0.707 and the length
        // 1.41. The floor of 0.5 caps it at 2, so that sharp tips do not grow long spikes.
        normals[i] = sum * (1.0f / std::max(cosHalf, 0.5f));
    }
    return normals;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* native, Vec2 outputSize) : Renderer(outputSize), native(native), texts(native) {
    // The fills below rely on blending being the resting state.
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
}

// The textures belong to the native renderer, which is not destroyed here and has to outlive this
// object.
SdlRenderer::~SdlRenderer() {
    texts.Clear();
    for (auto& [serial, texture] : spriteTextures) SDL_DestroyTexture(texture);
    for (auto& [size, texture] : discTextures)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [radius, set] : cornerTextures)
        for (SDL_Texture* texture : set)
            if (texture) SDL_DestroyTexture(texture);
    if (blurTexture) SDL_DestroyTexture(blurTexture);
}

void SdlRenderer::Clear(Color background) {
    SDL_Color c = ToSdl(background);
    // The background's alpha is ignored: a cleared target is opaque.
    SDL_SetRenderDrawColor(native, c.r, c.g, c.b, 255);
    SDL_RenderClear(native);
}

void SdlRenderer::ClearArea(const Rect& area, Color background) {
    SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(native, c.r, c.g, c.b, 255);
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_NONE);
    // The area is measured from the bottom, SDL's rows from the top. With an output 600 high, an
    // area at y 100 of height 50 starts at row 450.
    const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(outputSize.y - area.y - area.height),
                        static_cast<int>(area.width), static_cast<int>(area.height)};
    SDL_RenderFillRect(native, &rect);
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::EndFrame() { texts.EndFrame(); }

// Sends the gathered triangles in one call. A null texture means plain vertex colours drawn with
// the renderer's blend mode; otherwise the texture's own blend mode applies. Both buffers are
// emptied together because the indices count from the start of vertices.
void SdlRenderer::Flush(SDL_Texture* texture) {
    if (indices.empty()) return;
    SDL_RenderGeometry(native, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    triangles += indices.size() / 3;
    vertices.clear();
    indices.clear();
}

// Fills the outline as a fan of triangles around the mean of its points, which matches the shape
// when each edge can be seen from that middle, as in a convex outline. The colour must already be
// faded, since it is used as given.
void SdlRenderer::FillOutline(std::span<const Vec2> screen, Color color, bool feather) {
    std::vector<Vec2> points = WithoutRepeats(screen);
    if (points.size() < 3) return;
    SDL_Color inner = ToSdl(color);
    if (inner.a == 0) return;
    Vec2 centre{0, 0};
    for (const Vec2& p : points) centre += p;
    centre = centre / static_cast<float>(points.size());
    float height = outputSize.y;
    auto vertex = [&](Vec2 p, SDL_Color c) {
        vertices.push_back(SDL_Vertex{{p.x, height - p.y}, c, {0, 0}});
        return static_cast<int>(vertices.size() - 1);
    };
    int middle = vertex(centre, inner);
    int n = static_cast<int>(points.size());
    for (const Vec2& p : points) vertex(p, inner);
    // The outline's points follow the middle one, and the remainder closes the fan: with four
    // points and the middle at 0, the last triangle is 0, 4, 1.
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {middle, middle + 1 + i, middle + 1 + (i + 1) % n});
    // An opaque fill needs no blending; SDL's software renderer blends each triangle through a
    // scratch surface, which is most of the cost of a frame.
    if (inner.a == 255) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_NONE);
    Flush();
    // Blending has to be back before the feather is drawn, as its rim runs from the fill colour to
    // transparent.
    if (inner.a == 255) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    if (feather) FeatherOutline(points, color);
}

// Adds a rim one pixel wide outside the outline, fading from the given colour to alpha zero. Its
// indices start at 0, so the buffers must be empty on entry; FillOutline has just flushed them.
void SdlRenderer::FeatherOutline(std::span<const Vec2> screen, Color color) {
    std::vector<Vec2> points = WithoutRepeats(screen);
    if (points.size() < 3) return;
    SDL_Color inner = ToSdl(color);
    float height = outputSize.y;
    auto vertex = [&](Vec2 p, SDL_Color c) { vertices.push_back(SDL_Vertex{{p.x, height - p.y}, c, {0, 0}}); };
    int n = static_cast<int>(points.size());
    std::vector<Vec2> normals = OutwardNormals(points);
    SDL_Color outer = inner;
    // Only the alpha drops. Keeping the colour stops the rim from darkening as it fades.
    outer.a = 0;
    for (int i = 0; i < n; ++i) vertex(points[i], inner);
    for (int i = 0; i < n; ++i) vertex(points[i] + normals[i] * FEATHER_PIXELS, outer);
    for (int i = 0; i < n; ++i) {
        int a = i;
        int b = (i + 1) % n;
        int oa = n + i;
        int ob = n + (i + 1) % n;
        // Two triangles for each edge: points i and i + 1 on the outline, and their pushed-out
        // partners n places later.
        indices.insert(indices.end(), {a, oa, ob, a, ob, b});
    }
    Flush();
}

// Fills the band between two outlines, blending from one colour to the other. Points are paired by
// index, so both outlines need the same count and the same starting corner and direction; with
// unequal counts nothing is drawn.
void SdlRenderer::FillRing(std::span<const Vec2> inner, Color innerColor, std::span<const Vec2> outer, Color outerColor) {
    if (inner.size() != outer.size() || inner.size() < 3) return;
    float height = outputSize.y;
    SDL_Color ci = ToSdl(innerColor);
    SDL_Color co = ToSdl(outerColor);
    int first = static_cast<int>(vertices.size());
    int n = static_cast<int>(inner.size());
    for (int i = 0; i < n; ++i) {
        vertices.push_back(SDL_Vertex{{inner[i].x, height - inner[i].y}, ci, {0, 0}});
        vertices.push_back(SDL_Vertex{{outer[i].x, height - outer[i].y}, co, {0, 0}});
    }
    for (int i = 0; i < n; ++i) {
        // Inner and outer points alternate in the buffer, so pair i starts at first + 2 * i and
        // its outer point follows directly.
        int a = first + 2 * i;
        int b = first + 2 * ((i + 1) % n);
        indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    Flush();
}

void SdlRenderer::FillRect(const Affine2& map, const Rect& local, Color color) {
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    if (map.IsAxisAligned()) {
        // With an axis-aligned map two opposite corners are enough. SDL wants the top edge, which
        // is the higher y before the flip.
        Vec2 lo = map.Apply(local.Min());
        Vec2 hi = map.Apply(local.Max());
        SDL_FRect rect{lo.x, outputSize.y - hi.y, hi.x - lo.x, hi.y - lo.y};
        SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(native, c.r, c.g, c.b, c.a);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(native, &rect);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
        return;
    }
    // Turned rectangles go through the outline fill, with the corners in order around the shape.
    Vec2 corners[4] = {map.Apply(local.Min()), map.Apply({local.x + local.width, local.y}), map.Apply(local.Max()),
                       map.Apply({local.x, local.y + local.height})};
    FillOutline(corners, color, settings.polygonAntialiasing);
}

void SdlRenderer::FillRoundedRect(const Affine2& map, const Rect& local, float radius, Color color) {
    // FillRect gets the colour as it came, because it applies the fade itself; fading it here
    // first would do so twice.
    if (radius <= 0) return FillRect(map, local, color);
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    if (map.IsAxisAligned()) return FillUprightRoundedRect(map, local, radius, color);
    std::vector<Vec2> outline = RoundedRectOutline(local, radius, CornerSegments(radius * map.ScaleX()));
    for (Vec2& p : outline) p = map.Apply(p);
    FillOutline(outline, color, settings.polygonAntialiasing);
}

// Gives a white quarter disc whose alpha is its coverage, so one picture per radius and corner
// serves all colours through the texture's colour and alpha modulation. Null when SDL cannot make
// it; the slot then stays empty and the next call tries again.
SDL_Texture* SdlRenderer::CornerTexture(int radius, int corner) {
    auto& set = cornerTextures[radius];
    if (set[corner]) return set[corner];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // Coverage of each pixel by the quarter disc, from 4x4 samples; the disc's centre is the
    // pixel corner next to the rectangle's inside.
    constexpr int SAMPLES = 4;
    bool right = corner == 0 || corner == 1;  // lower-right, upper-right
    bool upper = corner == 1 || corner == 2;  // upper-right, upper-left
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            int inside = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    float px = x + (sx + 0.5f) / SAMPLES;
                    float py = y + (sy + 0.5f) / SAMPLES;
                    float dx = right ? px : radius - px;
                    float dy = upper ? radius - py : py;  // surface rows run downwards
                    if (dx * dx + dy * dy <= static_cast<float>(radius * radius)) ++inside;
                }
            }
            // Coverage scales to alpha: 8 of the 16 samples inside give 127, all 16 give 255.
            auto alpha = static_cast<Uint32>(255 * inside / (SAMPLES * SAMPLES));
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00ffffffu;
        }
    }
    set[corner] = SDL_CreateTextureFromSurface(native, surface);
    SDL_FreeSurface(surface);
    if (set[corner]) SDL_SetTextureBlendMode(set[corner], SDL_BLENDMODE_BLEND);
    return set[corner];
}

// Takes a colour that is already faded, as FillRoundedRect and DrawShadow pass it.
void SdlRenderer::FillUprightRoundedRect(const Affine2& map, const Rect& local, float radius, Color color) {
    // Three rectangles that do not overlap and four corner pictures from a cache: the software
    // renderer blits both fast, where triangles would each go through a scratch surface.
    Vec2 lo = map.Apply(local.Min());
    Vec2 hi = map.Apply(local.Max());
    // Edges are snapped to whole pixels so that the strips and the corner pictures meet without
    // seams or double-blended columns.
    float x0 = std::round(lo.x), x1 = std::round(hi.x);
    float top = std::round(outputSize.y - hi.y), bottom = std::round(outputSize.y - lo.y);
    float w = x1 - x0, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    int r = static_cast<int>(std::lround(std::clamp(radius * map.ScaleX(), 0.0f, std::min(w, h) / 2)));
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(native, c.r, c.g, c.b, c.a);
    if (r <= 0) {
        SDL_FRect whole{x0, top, w, h};
        if (c.a == 255) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(native, &whole);
        SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
        return;
    }
    float rf = static_cast<float>(r);
    // A 100 x 40 box with radius 8 splits into a middle of 84 x 40 and two sides of 8 x 24,
    // leaving four 8 x 8 corners. A translucent colour would show darker wherever pieces
    // overlapped.
    SDL_FRect rects[3] = {{x0 + rf, top, w - 2 * rf, h}, {x0, top + rf, rf, h - 2 * rf}, {x1 - rf, top + rf, rf, h - 2 * rf}};
    bool opaque = c.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectsF(native, rects, 3);
    if (opaque) SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    // The order must match CornerTexture's numbering: lower right, upper right, upper left, lower
    // left.
    const SDL_FRect corners[4] = {{x1 - rf, bottom - rf, rf, rf}, {x1 - rf, top, rf, rf}, {x0, top, rf, rf}, {x0, bottom - rf, rf, rf}};
    for (int corner = 0; corner < 4; ++corner) {
        SDL_Texture* texture = CornerTexture(r, corner);
        if (!texture) continue;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(native, texture, nullptr, &corners[corner]);
    }
}

// A disc's coverage from 4x4 samples per pixel, as a white picture with alpha: the same smooth
// edge from the software renderer (headless, or a window without a graphics driver) as from a
// graphics card, where a fan of triangles comes out faceted on one and smooth on the other.
SDL_Texture* SdlRenderer::DiscTexture(int width, int height) {
    // Width in the upper 16 bits, height in the lower: 20 x 10 gives 1310730. Both must stay below
    // 65536, which the size limit in FillUprightEllipse ensures.
    const std::uint32_t key = static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height);
    if (auto found = discTextures.find(key); found != discTextures.end()) return found->second;
    // A disc that grows in an animation makes a new size every frame: the cache starts afresh
    // rather than growing without end.
    constexpr std::size_t MOST_SIZES = 64;
    // Emptying the cache destroys textures handed out earlier, so a caller should draw with the
    // result at once and not keep it.
    if (discTextures.size() >= MOST_SIZES) {
        for (auto& [size, old] : discTextures)
            if (old) SDL_DestroyTexture(old);
        discTextures.clear();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    constexpr int SAMPLES = 4;
    const float rx = width / 2.0f, ry = height / 2.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // Offsets are divided by the half axes, which turns the ellipse into a unit
                    // circle for the test below.
                    const float dx = (x + (sx + 0.5f) / SAMPLES - rx) / rx;
                    const float dy = (y + (sy + 0.5f) / SAMPLES - ry) / ry;
                    if (dx * dx + dy * dy <= 1) ++inside;
                }
            }
            auto alpha = static_cast<Uint32>(255 * inside / (SAMPLES * SAMPLES));
            pixels[y * (surface->pitch / 4) + x] = (alpha << 24) | 0x00ffffffu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(native, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A failed texture is stored as null too, so that size is not attempted again until the cache
    // is emptied.
    discTextures[key] = texture;
    return texture;
}

// Draws the disc as one tinted texture copy. False means nothing was drawn, because the size is
// out of range or there is no texture, and FillEllipse then falls back to triangles.
bool SdlRenderer::FillUprightEllipse(const Affine2& map, const Rect& local, Color color) {
    constexpr float LARGEST = 1024;  // pixels; a larger disc is drawn as triangles
    const Vec2 lo = map.Apply(local.Min());
    const Vec2 hi = map.Apply(local.Max());
    const float x0 = std::round(lo.x), x1 = std::round(hi.x);
    const float top = std::round(outputSize.y - hi.y), bottom = std::round(outputSize.y - lo.y);
    const float w = x1 - x0, h = bottom - top;
    if (w < 1 || h < 1 || w > LARGEST || h > LARGEST) return false;
    SDL_Texture* texture = DiscTexture(static_cast<int>(w), static_cast<int>(h));
    if (!texture) return false;
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect target{x0, top, w, h};
    SDL_RenderCopyF(native, texture, nullptr, &target);
    return true;
}

void SdlRenderer::FillEllipse(const Affine2& map, const Rect& local, Color color) {
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    if (settings.polygonAntialiasing && map.IsAxisAligned() && FillUprightEllipse(map, local, color)) return;
    float pixels = std::max(local.width * map.ScaleX(), local.height * map.ScaleY());
    // About one point per three pixels of the longer axis: 150 pixels give 50 points, while 30
    // pixels still get 16 and 600 stop at 96.
    int count = std::clamp(static_cast<int>(pixels / 3), 16, 96);
    std::vector<Vec2> outline;
    outline.reserve(count);
    Vec2 centre = local.Center();
    for (int i = 0; i < count; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * i / count;
        outline.push_back(map.Apply(centre + Vec2{std::cos(angle) * local.width / 2, std::sin(angle) * local.height / 2}));
    }
    FillOutline(outline, color, settings.polygonAntialiasing);
}

// The points are mapped in a copy, and the fill is the same fan as for the other outlines, so its
// condition on the shape holds here too.
void SdlRenderer::FillPolygon(const Affine2& map, std::span<const Vec2> local, Color color) {
    color = Faded(color);
    if (color.a <= 0 || local.size() < 3) return;
    std::vector<Vec2> outline(local.begin(), local.end());
    for (Vec2& p : outline) p = map.Apply(p);
    FillOutline(outline, color, settings.polygonAntialiasing);
}

// Uploads a sprite once and finds it again by serial number, so pixels changed later under the
// same number would not show. A failed upload is not stored, and the next draw tries again.
SDL_Texture* SdlRenderer::TextureOf(const Sprite& sprite) {
    if (auto found = spriteTextures.find(sprite.SerialNumber()); found != spriteTextures.end()) return found->second;
    const PixelImage& pixels = sprite.Pixels();
    // The surface only borrows the sprite's pixels. Creating the texture copies them, so the
    // surface can be freed straight away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.argb.data()), pixels.width,
                                                              pixels.height, 32, pixels.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(native, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(fmt::format("Renderer: cannot upload sprite '{}': {}", sprite.Source(), SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    spriteTextures[sprite.SerialNumber()] = texture;
    return texture;
}

void SdlRenderer::DrawSprite(const Affine2& map, const Rect& local, const Sprite& sprite, Color color) {
    color = Faded(color);
    // The texture is fetched before the alpha test, so a sprite that is still fully transparent is
    // already uploaded when it fades in.
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    if (map.IsAxisAligned()) {
        Vec2 lo = map.Apply(local.Min());
        Vec2 hi = map.Apply(local.Max());
        SDL_FRect rect{lo.x, outputSize.y - hi.y, hi.x - lo.x, hi.y - lo.y};
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(native, texture, nullptr, &rect);
        return;
    }
    float height = outputSize.y;
    auto vertex = [&](Vec2 p, float u, float v) {
        Vec2 s = map.Apply(p);
        vertices.push_back(SDL_Vertex{{s.x, height - s.y}, c, {u, v}});
    };
    int first = static_cast<int>(vertices.size());
    // Texture v runs downwards, so the picture's first row goes to the edge with the higher y. The
    // tint sits in the vertices because SDL_RenderGeometry ignores the texture's modulation.
    vertex({local.x, local.y + local.height}, 0, 0);
    vertex(local.Max(), 1, 0);
    vertex({local.x + local.width, local.y}, 1, 1);
    vertex(local.Min(), 0, 1);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    Flush(texture);
}

// Draws cached text from its top-left corner. rasterScale is the number of raster pixels per local
// unit: a run 120 pixels wide at scale 2 covers 60 units.
void SdlRenderer::DrawTextRun(const Affine2& map, Vec2 topLeft, float rasterScale, std::string_view text, FontStyle style,
                           int pixelSize, Color color, int outline) {
    color = Faded(color);
    if (color.a <= 0 || rasterScale <= 0) return;
    const TextCache::Entry* entry = texts.Get(text, style, pixelSize, outline);
    if (!entry) return;
    // An outlined run starts further left and higher by the outline's width, converted to local
    // units, so the letters keep their place. An outline of 2 at scale 2 moves it by one unit each
    // way.
    if (outline > 0) topLeft += Vec2{-1, 1} * (static_cast<float>(outline) / rasterScale);
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry->texture, c.a);
    float w = entry->width / rasterScale;
    float h = entry->height / rasterScale;
    if (map.IsAxisAligned()) {
        Vec2 top = map.Apply(topLeft);
        float width = w * map.axisX.x;
        float heightPx = h * map.axisY.y;
        // Whole pixels when the run is drawn at the size it was rasterised at: no resampling blur.
        if (std::abs(width - entry->width) < 0.75f) {
            width = static_cast<float>(entry->width);
            heightPx = static_cast<float>(entry->height);
        }
        // Rounding the position keeps the picture on the pixel grid, without which a run at its
        // own size would still be resampled.
        SDL_FRect rect{std::round(top.x), std::round(outputSize.y - top.y), width, heightPx};
        SDL_RenderCopyF(native, entry->texture, nullptr, &rect);
        return;
    }
    float height = outputSize.y;
    auto vertex = [&](Vec2 p, float u, float v) {
        Vec2 s = map.Apply(p);
        vertices.push_back(SDL_Vertex{{s.x, height - s.y}, c, {u, v}});
    };
    int first = static_cast<int>(vertices.size());
    // Height is subtracted because y points up here while the picture's rows run down.
    vertex(topLeft, 0, 0);
    vertex(topLeft + Vec2{w, 0}, 1, 0);
    vertex(topLeft + Vec2{w, -h}, 1, 1);
    vertex(topLeft + Vec2{0, -h}, 0, 1);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    Flush(entry->texture);
}

// An inset shadow is a ring inside the edge. An outer one is a solid body with a ring around it
// that fades out, or just a lighter solid shape when soft shadows are off or the size is zero.
void SdlRenderer::DrawShadow(const Affine2& map, const Rect& local, float radius, float size, Vec2 offset, Color color,
                          bool inset) {
    color = Faded(color);
    if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
    size = std::max(size, 0.0f);
    auto toScreen = [&](std::vector<Vec2> points) {
        for (Vec2& p : points) p = map.Apply(p);
        return points;
    };
    auto grown = [](const Rect& r, float by) {
        return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
    };
    if (inset) {
        // The depth stops half a unit short of the middle, so the inner rectangle keeps some
        // extent: a box 20 wide with size 30 gets depth 9.5 and an inner width of 1.
        float depth = std::min(size, std::min(local.width, local.height) / 2 - 0.5f);
        // A hard inner shadow reads as a border, so it stays thin.
        if (!settings.softShadows) depth = std::min(depth, 2.0f / std::max(map.ScaleX(), 0.01f));
        if (depth <= 0) return;
        Rect inner = grown(local, -depth);
        // Moving only the inner rectangle makes the band wider on one side: a negative y offset
        // thickens it at the top.
        inner.x += offset.x;
        inner.y += offset.y;
        auto outer = toScreen(RoundedRectOutline(local, radius, SHADOW_SEGMENTS));
        auto in = toScreen(RoundedRectOutline(inner, std::max(0.0f, radius - depth), SHADOW_SEGMENTS));
        Color fadeTo = settings.softShadows ? color.WithAlpha(0) : color;
        FillRing(in, fadeTo, outer, color);
        return;
    }
    Rect body{local.x + offset.x, local.y + offset.y, local.width, local.height};
    // FillRoundedRect fades its colour again, so the current alpha is divided out of the one
    // passed to it.
    if (!settings.softShadows || size <= 0) {
        // Without the fade, a shadow at full strength looks like a slab: draw it lighter.
        FillRoundedRect(map, body, radius, color.WithAlpha(0.6f * color.a / CurrentAlpha()));
        return;
    }
    // The fade straddles the body's edge. With size 12 on a body 100 wide, the solid part is 88
    // wide and the outer rim 112. On a small body the inner half is cut down so that the solid
    // part does not turn inside out.
    float half = std::min(size / 2, std::min(body.width, body.height) / 2 - 0.5f);
    half = std::max(half, 0.0f);
    Rect innerRect = grown(body, -half);
    float innerRadius = std::max(0.0f, radius - half);
    // Both outlines use the same segment count because FillRing pairs their points by index.
    auto inner = toScreen(RoundedRectOutline(innerRect, innerRadius, SHADOW_SEGMENTS));
    auto outer = toScreen(RoundedRectOutline(grown(body, size / 2), radius + size / 2, SHADOW_SEGMENTS));
    // The body of the shadow as blits where it is upright: large translucent triangles are slow
    // in the software renderer.
    if (map.IsAxisAligned()) FillUprightRoundedRect(map, innerRect, innerRadius, color);
    else FillOutline(inner, color, false);
    FillRing(inner, color, outer, color.WithAlpha(0));
}

// Blurs what has been drawn so far in an area given in SDL's top-down pixels, and returns it as a
// smaller texture for the caller to stretch. The texture is reused and overwritten by later calls,
// so it must be drawn before the next one. Null when the pixels cannot be read or the texture
// cannot be made.
SDL_Texture* SdlRenderer::BlurRegion(int x, int y, int width, int height) {
    blurSource.resize(static_cast<std::size_t>(width) * height);
    SDL_Rect area{x, y, width, height};
    if (SDL_RenderReadPixels(native, &area, SDL_PIXELFORMAT_ARGB8888, blurSource.data(), width * 4) != 0) return nullptr;
    bool sameArea = lastBlurX == x && lastBlurY == y && lastBlurWidth == width && lastBlurHeight == height;
    // Over an unchanged background the last result still holds. Comparing the pixels costs far
    // less than blurring them again.
    if (blurTexture && sameArea && blurSource == lastBlurSource) return blurTexture;
    lastBlurX = x;
    lastBlurY = y;
    lastBlurWidth = width;
    lastBlurHeight = height;
    lastBlurSource = blurSource;
    int w = std::max(1, width / BLUR_DOWNSCALE);
    int h = std::max(1, height / BLUR_DOWNSCALE);
    // Three channels per pixel, averaged over BLUR_DOWNSCALE x BLUR_DOWNSCALE blocks.
    std::vector<std::uint32_t> small(static_cast<std::size_t>(w) * h * 3, 0);
    for (int sy = 0; sy < h * BLUR_DOWNSCALE; ++sy) {
        const std::uint32_t* row = blurSource.data() + static_cast<std::size_t>(sy) * width;
        std::uint32_t* out = small.data() + static_cast<std::size_t>(sy / BLUR_DOWNSCALE) * w * 3;
        for (int sx = 0; sx < w * BLUR_DOWNSCALE; ++sx) {
            std::uint32_t p = row[sx];
            std::uint32_t* o = out + (sx / BLUR_DOWNSCALE) * 3;
            o[0] += (p >> 16) & 0xff;
            o[1] += (p >> 8) & 0xff;
            o[2] += p & 0xff;
        }
    }
    // Each cell holds the sum of 16 pixels, at most 4080, and becomes their average here.
    for (std::uint32_t& v : small) v /= BLUR_DOWNSCALE * BLUR_DOWNSCALE;
    // Two passes of a sliding box blur in each direction come close to a Gaussian.
    std::vector<std::uint32_t> scratch(small.size());
    auto pass = [&](bool horizontal) {
        int lines = horizontal ? h : w;
        int length = horizontal ? w : h;
        int stride = horizontal ? 3 : w * 3;
        int window = 2 * BLUR_RADIUS + 1;
        for (int line = 0; line < lines; ++line) {
            std::size_t base = horizontal ? static_cast<std::size_t>(line) * w * 3 : static_cast<std::size_t>(line) * 3;
            for (int c = 0; c < 3; ++c) {
                // Positions past either end repeat the edge pixel, so the borders do not darken.
                auto at = [&](int i) { return small[base + static_cast<std::size_t>(std::clamp(i, 0, length - 1)) * stride + c]; };
                std::uint32_t sum = 0;
                for (int k = -BLUR_RADIUS; k <= BLUR_RADIUS; ++k) sum += at(k);
                for (int i = 0; i < length; ++i) {
                    scratch[base + static_cast<std::size_t>(i) * stride + c] = sum / window;
                    // The window slides by one: the entering value is added and the leaving one
                    // removed, so the cost does not depend on the radius. At i = 0 with radius 3,
                    // position 4 enters and -3 leaves.
                    sum += at(i + BLUR_RADIUS + 1);
                    sum -= at(i - BLUR_RADIUS);
                }
            }
        }
        // The result becomes the input of the next pass.
        small.swap(scratch);
    };
    for (int i = 0; i < 2; ++i) {
        pass(true);
        pass(false);
    }
    // A texture of the right size is kept and only refilled. After a failed creation the pointer
    // is null, so the next call tries again.
    if (!blurTexture || blurWidth != w || blurHeight != h) {
        if (blurTexture) SDL_DestroyTexture(blurTexture);
        blurTexture = SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        blurWidth = w;
        blurHeight = h;
        if (!blurTexture) return nullptr;
        SDL_SetTextureScaleMode(blurTexture, SDL_ScaleModeLinear);
    }
    blurPixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < blurPixels.size(); ++i)
        blurPixels[i] = 0xff000000u | (small[i * 3] << 16) | (small[i * 3 + 1] << 8) | small[i * 3 + 2];
    SDL_UpdateTexture(blurTexture, nullptr, blurPixels.data(), w * 4);
    return blurTexture;
}

void SdlRenderer::DrawBlurredBackdrop(const Affine2& map, const Rect& local, float radius, Color tint) {
    Color faded = Faded(tint);
    // A backdrop faded almost to nothing (a card that has flown away) is not worth a blur.
    if (faded.a < 2.0f / 255.0f || local.width <= 0 || local.height <= 0) return;
    // The plain fill gets the unfaded tint, since FillRoundedRect applies the fade itself.
    if (!settings.blur) {
        FillRoundedRect(map, local, radius, tint);
        return;
    }
    Vec2 corners[4] = {map.Apply(local.Min()), map.Apply({local.x + local.width, local.y}), map.Apply(local.Max()),
                       map.Apply({local.x, local.y + local.height})};
    // Starting from the opposite screen edges makes an off-screen box come out empty: corners from
    // -50 to -10 give x0 = 0 and x1 = 0, and the size test below ends the call.
    float minX = outputSize.x, minY = outputSize.y, maxX = 0, maxY = 0;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(static_cast<int>(outputSize.x), static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(outputSize.y - maxY)));
    int y1 = std::min(static_cast<int>(outputSize.y), static_cast<int>(std::ceil(outputSize.y - minY)));
    if (x1 - x0 < 2 || y1 - y0 < 2) return;
    // The pixels are read at this moment, so everything meant to show through has to be drawn
    // before the backdrop, and the panel's content after it.
    SDL_Texture* blurred = BlurRegion(x0, y0, x1 - x0, y1 - y0);
    if (!blurred) return;
    SDL_Color c = ToSdl(faded);
    // The tint multiplies the picture: white leaves its colours alone, darker tints dim it.
    SDL_SetTextureColorMod(blurred, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(blurred, c.a);
    // Opaque, the blurred picture replaces what is under it: no blending, a plain stretch.
    SDL_SetTextureBlendMode(blurred, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect destination{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(native, blurred, nullptr, &destination);
}

// Limits later drawing to a rectangle given with y pointing up; null lifts the limit.
void SdlRenderer::ApplyClip(const Rect* screen) {
    if (!screen) {
        SDL_RenderSetClipRect(native, nullptr);
        return;
    }
    // Every pixel the rectangle touches: the edges are rounded outwards, each on its own, so that a
    // clip cut to a partial frame's area is exactly the whole frame's clip cut to it.
    const Rect& r = *screen;
    // For example x 10.3 and width 5.2 cover pixels 10 up to 16, a width of 6. Rounding the
    // position and the width separately could lose the last column.
    const int left = static_cast<int>(std::floor(r.x));
    const int right = static_cast<int>(std::ceil(r.x + r.width));
    const int top = static_cast<int>(std::floor(outputSize.y - r.y - r.height));
    const int bottom = static_cast<int>(std::ceil(outputSize.y - r.y));
    // A rectangle with negative extent becomes an empty clip instead of reaching SDL with a
    // negative size.
    SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(native, &rect);
}

}  // namespace engine
