/*
 * Answers layout's questions about text size by asking the browser. Vertical metrics are rounded
 * up to whole pixels and cached per style and size, while a width is asked for on every call with
 * text. Measure, LineHeight and Ascent all go through MetricsOf, which clamps the size before it
 * looks in the cache.
 */
#include "engine/platform/web/CanvasFontLibrary.h"

#include "engine/platform/web/WebImports.h"

#include <algorithm>
#include <cmath>

namespace engine {

const CanvasFontLibrary::Metrics& CanvasFontLibrary::MetricsOf(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    auto key = std::make_tuple(style.bold, style.italic, pixelSize);
    if (auto found = metrics.find(key); found != metrics.end()) return found->second;
    Metrics m;
    m.ascent = static_cast<int>(std::ceil(mindlab_font_ascent(style.bold, style.italic, pixelSize)));
    m.descent = static_cast<int>(std::ceil(mindlab_font_descent(style.bold, style.italic, pixelSize)));
    return metrics[key] = m;
}

Vec2 CanvasFontLibrary::Measure(std::string_view text, FontStyle style, int pixelSize) {
    const Metrics& m = MetricsOf(style, pixelSize);
    float width = 0;
    if (!text.empty()) {
        // MetricsOf clamps only its own copy of the size, so the width needs the same clamp to
        // belong to the same font size as the height.
        pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
        width = std::ceil(mindlab_measure_text(text.data(), static_cast<int>(text.size()), style.bold, style.italic,
                                               pixelSize));
    }
    return {width, static_cast<float>(m.ascent + m.descent)};
}

int CanvasFontLibrary::LineHeight(FontStyle style, int pixelSize) {
    const Metrics& m = MetricsOf(style, pixelSize);
    return m.ascent + m.descent;
}

int CanvasFontLibrary::Ascent(FontStyle style, int pixelSize) { return MetricsOf(style, pixelSize).ascent; }

}  // namespace engine
