/*
 * Loads pictures from PNG files or raw bytes into sprites and writes them back out. Load settles a
 * path to one normalised key, looks in the running engine's cache and only then asks the platform
 * to read the file. Sprites made from pixels bypass the cache, and each constructed sprite takes
 * the next serial.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/install/InstalledLayout.h"
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace engine {

namespace {
unsigned long long nextSerial = 1;

// The pictures read from files by one engine, by their full path, while anything shows them.
struct SpriteCache {
    // Weak references let a picture be freed once its last user lets go; the expired entry stays
    // and is filled again by the next load.
    std::map<std::string, std::weak_ptr<Sprite>> loaded;
};

// Outside an engine (a tool reading one picture) there is no cache: each load is its own.
SpriteCache* Cache() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Parts().Get<SpriteCache>() : nullptr;
}
}  // namespace

std::string AssetsDirectory() {
    if (const char* overridden = std::getenv("MINDLAB_ASSETS"); overridden && *overridden) return overridden;
    if (const auto installed = InstalledLayout::DataFile("mindlab", "assets")) return installed->string();
    return MINDLAB_ASSETS_DIR;
}

Sprite::Sprite(PixelImage image, std::string source)
    : image(std::move(image)), source(std::move(source)), serial(nextSerial++) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    std::filesystem::path full(path);
    if (full.is_relative()) full = std::filesystem::path(AssetsDirectory()) / full;
    // Normalising makes "a/../b.png" and "b.png" share one entry; it works on the text alone, so
    // symbolic links are not resolved.
    std::string key = full.lexically_normal().string();
    SpriteCache* cache = Cache();
    if (cache)
        if (auto existing = cache->loaded[key].lock()) return existing;
    PixelImage image;
    std::string error;
    if (!Platform::Current().ReadPng(key, image, error)) {
        Log::Error(fmt::format("Sprite: cannot read '{}': {}", key, error));
        // Nothing is stored on failure, so a later call tries the file again.
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite(std::move(image), key));
    if (cache) cache->loaded[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Sprite: cannot make a {}x{} picture", width, height));
        return nullptr;
    }
    // Widening before the multiplication keeps the pixel count from overflowing int.
    PixelImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        const unsigned char* p = rgba + i * 4;
        // The bytes arrive as R, G, B, A, four per pixel without row padding; opaque red (255, 0,
        // 0, 255) becomes 0xFFFF0000.
        image.argb[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(image), "(code)"));
}

bool Sprite::SavePng(const std::string& path) const {
    std::string error;
    if (Platform::Current().WritePng(image, path, error)) return true;
    Log::Error(fmt::format("Sprite: cannot write '{}': {}", path, error));
    return false;
}

}  // namespace engine
