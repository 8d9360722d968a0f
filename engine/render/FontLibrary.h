// The shipped fonts (DejaVu Sans and DejaVu Sans Bold under assets/fonts) as the platform measures
// them: one line's width and height, the line height and the ascent, in pixels, for a style and a
// pixel size. Layout measures through this interface, and each platform's renderer draws with the
// same fonts, so a laid-out line fits what is drawn.
#pragma once

#include "engine/core/Vec2.h"

#include <string_view>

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

    // The fonts of the running engine's platform.
    static FontLibrary& Shared();
    virtual ~FontLibrary() = default;

    // Width and height in pixels of one line of UTF-8 text.
    virtual Vec2 Measure(std::string_view text, FontStyle style, int pixelSize) = 0;
    virtual int LineHeight(FontStyle style, int pixelSize) = 0;
    virtual int Ascent(FontStyle style, int pixelSize) = 0;
};

}  // namespace engine
