// The shipped fonts (DejaVu Sans and DejaVu Sans Bold under assets/fonts) opened once per style
// and pixel size, for measuring and rasterising text. Italic is the regular or bold face slanted by
// SDL_ttf, as no oblique face is shipped. Works without a window.
#pragma once

#include "engine/core/Vec2.h"

#include <map>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

class FontLibrary {
public:
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;

    static FontLibrary& Shared();
    ~FontLibrary();

    // Null (logged once) when the font file cannot be opened.
    TTF_Font* Font(FontStyle style, int pixelSize);
    // Width and height in pixels of one line of UTF-8 text.
    Vec2 Measure(std::string_view text, FontStyle style, int pixelSize);
    int LineHeight(FontStyle style, int pixelSize);
    int Ascent(FontStyle style, int pixelSize);

private:
    FontLibrary();
    bool ready = false;
    bool reportedMissing = false;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts;
};

}  // namespace engine
