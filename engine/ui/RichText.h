// Rich text: parsing the tags <b>, <i>, <color=NAME>, <color=#RRGGBB[AA]> and <size=N> (with their
// closing tags) into styled spans, and laying spans out into lines with word wrapping. A tag that
// is not one of these, or is not closed properly, is shown as typed, so no text is ever lost.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/FontLibrary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextSpan {
    std::string text;
    FontStyle style;
    std::optional<Color> color;  // the text's own colour when empty
    std::optional<float> size;   // the text's own size when empty
};

std::vector<TextSpan> ParseRichText(std::string_view source, bool richText);
// The text without its tags, as a reader sees it.
std::string StripRichText(std::string_view source);
// Colour names of the colour tag ("red", "green", "blue", "white", "black", "yellow", ...) and
// #RRGGBB or #RRGGBBAA.
std::optional<Color> ParseColorName(std::string_view name);

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct PlacedRun {
    std::string text;
    FontStyle style;
    std::optional<Color> color;
    int pixelSize = 0;
    float x = 0;    // left edge, from the layout box's left, in layout units
    float top = 0;  // top edge, downwards from the layout box's top, in layout units
    float width = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    std::vector<float> lineWidths;
    float width = 0;   // widest line
    float height = 0;  // all lines
    bool overflowsWidth = false;
};

struct TextLayoutRequest {
    float fontSize = 14;
    FontStyle style;
    float scale = 1;              // pixels per layout unit: text is measured at fontSize * scale
    std::optional<float> wrapWidth;  // no wrapping when empty
    float lineSpacing = 1;
};

TextLayout LayOutText(const std::vector<TextSpan>& spans, const TextLayoutRequest& request);

}  // namespace engine
