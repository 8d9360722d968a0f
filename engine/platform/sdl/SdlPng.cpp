/*
 * Moves pictures between PNG files and PixelImage, whose pixels are packed 32-bit ARGB rows
 * without padding. Both functions return false with a reason in error, and the reader leaves the
 * image untouched unless decoding and conversion have both succeeded.
 */
#include "engine/platform/sdl/SdlPng.h"

#include "engine/files/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool ReadSdlPng(const std::string& path, PixelImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        error = SDL_GetError();
        return false;
    }
    image.width = argb->w;
    image.height = argb->h;
    image.argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int row = 0; row < argb->h; ++row) {
        // Rows are copied one by one because SDL may pad them: pitch is the byte distance between
        // rows and can exceed width * 4.
        const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                    static_cast<std::size_t>(row) * argb->pitch);
        std::copy(source, source + argb->w, image.argb.begin() + static_cast<std::ptrdiff_t>(row) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

bool WriteSdlPng(const PixelImage& image, const std::filesystem::path& path, std::string& error) {
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it. Saving only reads them, hence the const_cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.argb.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    std::string reason;
    bool saved = AtomicFile::WriteWith(
        path, [surface](const std::filesystem::path& temp) { return IMG_SavePNG(surface, temp.c_str()) == 0; }, reason);
    SDL_FreeSurface(surface);
    if (!saved) error = reason + " " + IMG_GetError();
    return saved;
}

}  // namespace engine
