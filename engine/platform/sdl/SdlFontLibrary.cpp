/*
 * Hands out SDL_ttf fonts and measures text with them. Measure, LineHeight and Ascent all go
 * through Font, which opens a face on first use and keeps it until the library is destroyed.
 * Without a font, Measure gives zero and the other two give the requested pixel size, so layout
 * still gets numbers.
 */
#include "engine/platform/sdl/SdlFontLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace engine {

SdlFontLibrary& SdlFontLibrary::Instance() {
    static SdlFontLibrary library;
    return library;
}

SdlFontLibrary::SdlFontLibrary() {
    // SDL_ttf may already be running, in which case it is not started a second time.
    ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready) Log::Error(fmt::format("Fonts: SDL_ttf would not start: {}", TTF_GetError()));
}

SdlFontLibrary::~SdlFontLibrary() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
}

TTF_Font* SdlFontLibrary::Font(FontStyle style, int pixelSize) {
    if (!ready) return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // The key is built after clamping, so all sizes beyond a limit share the font at that limit.
    auto key = std::make_tuple(style.bold, style.italic, pixelSize);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    std::string path = AssetsDirectory() + (style.bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!reportedMissing) Log::Error(fmt::format("Fonts: cannot open '{}': {}", path, TTF_GetError()));
        reportedMissing = true;
        return nullptr;
    }
    // Light hinting keeps the glyph shapes of the font at small sizes instead of snapping them.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (style.italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    fonts[key] = font;
    return font;
}

Vec2 SdlFontLibrary::Measure(std::string_view text, FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    if (!font) return {0, 0};
    int width = 0;
    int height = TTF_FontHeight(font);
    if (!text.empty()) {
        // SDL_ttf wants a terminated string, which a string_view does not promise.
        std::string copy(text);
        TTF_SizeUTF8(font, copy.c_str(), &width, nullptr);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

int SdlFontLibrary::LineHeight(FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

int SdlFontLibrary::Ascent(FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    return font ? TTF_FontAscent(font) : pixelSize;
}

}  // namespace engine
