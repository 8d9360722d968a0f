/*
 * Turns image files or raw RGBA bytes into ARGB8888 surfaces, each owned by one Sprite and freed
 * with it. Load goes through a path-keyed table that holds sprites weakly, so callers share a
 * picture while someone keeps it; FromPixels bypasses that table.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace engine {

namespace {
// Counts up and is not reused when a sprite dies, unlike an address, so a cache keyed by it cannot
// mistake a new sprite for a dead one.
unsigned long long nextSerial = 1;

std::map<std::string, std::weak_ptr<Sprite>>& LoadedSprites() {
    static std::map<std::string, std::weak_ptr<Sprite>> loaded;
    return loaded;
}
}  // namespace

// A variable that is set but empty counts as unset.
std::string AssetsDirectory() {
    if (const char* overridden = std::getenv("MINDLAB_ASSETS"); overridden && *overridden) return overridden;
    return MINDLAB_ASSETS_DIR;
}

Sprite::Sprite(SDL_Surface* surface, std::string source)
    : surface(surface), source(std::move(source)), serial(nextSerial++) {}

Sprite::~Sprite() { SDL_FreeSurface(surface); }

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    std::filesystem::path full(path);
    if (full.is_relative()) full = std::filesystem::path(AssetsDirectory()) / full;
    // Normalising is purely textual: "ui/../a.png" and "a.png" share one entry, but symbolic links
    // are not resolved.
    std::string key = full.lexically_normal().string();
    // The lookup inserts an empty entry for a new key; a failed load leaves it empty, so the next
    // call tries the file again.
    if (auto existing = LoadedSprites()[key].lock()) return existing;
    SDL_Surface* loaded = IMG_Load(key.c_str());
    if (!loaded) {
        Log::Error(fmt::format("Sprite: cannot read '{}': {}", key, IMG_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Sprite: cannot convert '{}': {}", key, SDL_GetError()));
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite(rgba, key));
    LoadedSprites()[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const unsigned char* rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(fmt::format("Sprite: cannot make a {}x{} picture: {}", width, height, SDL_GetError()));
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            // Pitch is in bytes and may include row padding, hence the division by 4. Bytes 255,
            // 0, 0, 128 become 0x80FF0000.
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, p[0], p[1], p[2], p[3]);
        }
    }
    return std::shared_ptr<Sprite>(new Sprite(surface, "(code)"));
}

bool Sprite::SavePng(const std::string& path) const {
    std::string reason;
    auto fill = [this](const std::filesystem::path& temp) { return IMG_SavePNG(surface, temp.c_str()) == 0; };
    if (AtomicFile::WriteWith(path, fill, reason)) return true;
    Log::Error(fmt::format("Sprite: cannot write '{}': {} {}", path, reason, IMG_GetError()));
    return false;
}

int Sprite::Width() const { return surface->w; }
int Sprite::Height() const { return surface->h; }

}  // namespace engine
