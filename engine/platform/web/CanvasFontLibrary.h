// The shipped fonts as the browser measures them: the page loads DejaVu Sans and DejaVu Sans Bold
// as web fonts before the program starts, and draws with the same faces, so what layout measured
// is what the canvas draws. Italic is the browser's slant of the face, as on the desktop.
#pragma once

#include "engine/render/FontLibrary.h"

#include <map>
#include <tuple>

namespace engine {

class CanvasFontLibrary final : public FontLibrary {
public:
    Vec2 Measure(std::string_view text, FontStyle style, int pixelSize) override;
    int LineHeight(FontStyle style, int pixelSize) override;
    int Ascent(FontStyle style, int pixelSize) override;

private:
    struct Metrics {
        int ascent = 0;
        int descent = 0;
    };
    // The font's own ascent and descent, asked once per style and size.
    const Metrics& MetricsOf(FontStyle style, int pixelSize);
    std::map<std::tuple<bool, bool, int>, Metrics> metrics;
};

}  // namespace engine
