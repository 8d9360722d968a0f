// The shipped fonts through SDL_ttf, opened once per style and pixel size, for measuring and
// rasterising text. Italic is the regular or bold face slanted by SDL_ttf, as no oblique face is
// shipped. Works without a window.
#pragma once

#include "engine/render/FontLibrary.h"

#include <map>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontLibrary final : public FontLibrary {
public:
    // The one library of the process: SDL_ttf's fonts are shared by every renderer.
    static SdlFontLibrary& Instance();
    ~SdlFontLibrary() override;

    // Null (logged once) when the font file cannot be opened.
    TTF_Font* Font(FontStyle style, int pixelSize);
    Vec2 Measure(std::string_view text, FontStyle style, int pixelSize) override;
    int LineHeight(FontStyle style, int pixelSize) override;
    int Ascent(FontStyle style, int pixelSize) override;

private:
    SdlFontLibrary();
    bool ready = false;
    bool reportedMissing = false;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts;
};

}  // namespace engine
