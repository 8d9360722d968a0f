// A picture an image can show: a PNG file under assets/ (loaded once per path and shared), or
// pixels made in code. Each renderer uploads a sprite's pixels to a texture of its own once.
#pragma once

#include "engine/render/PixelImage.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Loads a PNG; a relative path is taken from the assets folder. Returns null (and logs an
    // error naming the file) when it cannot be read. The same path gives the same sprite.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // A sprite of width x height RGBA pixels (row-major, top row first, 4 bytes a pixel).
    static std::shared_ptr<Sprite> FromPixels(int width, int height, const unsigned char* rgba);

    // Writes the pixels as PNG; false (logged) on failure.
    bool SavePng(const std::string& path) const;

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    const std::string& Source() const { return source; }
    const PixelImage& Pixels() const { return image; }
    // Tells renderers apart from one sprite to the next for their texture caches.
    unsigned long long SerialNumber() const { return serial; }

private:
    Sprite(PixelImage image, std::string source);
    PixelImage image;
    std::string source;
    unsigned long long serial;
};

// Where the assets folder is (MINDLAB_ASSETS_DIR unless the MINDLAB_ASSETS environment variable
// names another one).
std::string AssetsDirectory();

}  // namespace engine
