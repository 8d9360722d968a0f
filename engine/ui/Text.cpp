/*
 * Turns a label's content and settings into placed runs of text and draws them inside its
 * rectangle. Layout is the centre: it parses the tags, picks a size when autoSize is on, and keeps
 * the result with the inputs it was made from, so Draw and ResolvedFontSize can ask for it freely.
 * The preferred sizes bypass that cache and measure afresh at the plain font size, which lets an
 * owner size the rectangle from the text first.
 */
#include "engine/ui/Text.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Adds the text's own settings that Layout and Draw read, on top of what Graphic adds; a new
// setting that changes the picture belongs in this list too.
void Text::AddDrawState(DrawSignature& signature) const {
    Graphic::AddDrawState(signature);
    signature.Add(std::string_view(content));
    signature.Add(fontSize);
    signature.Add(style.bold);
    signature.Add(style.italic);
    signature.Add(static_cast<int>(alignment));
    signature.Add(wrap);
    signature.Add(richText);
    signature.Add(autoSize);
    signature.Add(minSize);
    signature.Add(maxSize);
    signature.Add(lineSpacing);
    signature.Add(outlineWidth);
    signature.Add(outlineColor);
}

Text::Text() { color = Color::FromRgba8(33, 37, 41); }

std::string Text::VisibleText() const {
    if (!richText) return content;
    return StripRichText(content);
}

float Text::LayoutScale() const {
    const Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Without a canvas, or with a scale of zero or less, text is laid out at scale 1.
    return scale > 0 ? scale : 1.0f;
}

TextLayout Text::LayOutAt(const std::vector<TextSpan>& spans, float size, float scale, Vec2 box) const {
    TextLayoutRequest request;
    request.fontSize = size;
    request.style = style;
    request.scale = scale;
    request.lineSpacing = lineSpacing;
    // With wrap off the request keeps its default wrap width, and the box has no influence on the
    // layout.
    if (wrap) request.wrapWidth = box.x;
    return LayOutText(spans, request);
}

const TextLayout& Text::Layout() {
    // The values must follow the order of the members of Inputs. Rectangle size and canvas scale
    // are among them, so a resize alone also causes a new layout.
    Inputs inputs{content, fontSize, style, wrap, richText, autoSize, minSize, maxSize, lineSpacing,
                  Object().Transform().Size(), LayoutScale()};
    if (hasLayout && inputs == laidOutFor) return layout;
    std::vector<TextSpan> spans = ParseRichText(content, richText);
    resolvedSize = fontSize;
    if (autoSize) {
        // The largest whole size that fits: fitting only gets harder as the size grows.
        int low = static_cast<int>(std::ceil(minSize));
        int high = static_cast<int>(std::floor(maxSize));
        // Stays in force when no size fits, or when minSize is above maxSize and the search never
        // runs: the text then takes minSize rounded up and may overflow.
        int best = low;
        while (low <= high) {
            // From 10 to 40 the first trial is 25; if it fits the search goes on in 26 to 40,
            // otherwise in 10 to 24.
            int middle = (low + high) / 2;
            TextLayout trial = LayOutAt(spans, static_cast<float>(middle), inputs.scale, inputs.size);
            bool fits = trial.width <= inputs.size.x + 0.01f && trial.height <= inputs.size.y + 0.01f;
            if (fits) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        resolvedSize = static_cast<float>(best);
    }
    layout = LayOutAt(spans, resolvedSize, inputs.scale, inputs.size);
    // Moved only now because the layout above still reads scale and size from inputs; Draw later
    // takes its scale from laidOutFor.
    laidOutFor = std::move(inputs);
    hasLayout = true;
    return layout;
}

float Text::ResolvedFontSize() {
    Layout();
    return resolvedSize;
}

// Leaves out the wrap width even when wrap is on, so the result does not depend on the current
// rectangle.
float Text::PreferredWidth() {
    TextLayoutRequest request;
    request.fontSize = fontSize;
    request.style = style;
    request.scale = LayoutScale();
    request.lineSpacing = lineSpacing;
    return LayOutText(ParseRichText(content, richText), request).width;
}

float Text::PreferredHeight() {
    TextLayoutRequest request;
    request.fontSize = fontSize;
    request.style = style;
    request.scale = LayoutScale();
    request.lineSpacing = lineSpacing;
    // The height depends on the rectangle's present width, so a caller that fits both must set the
    // width first.
    if (wrap) request.wrapWidth = Object().Transform().Size().x;
    return LayOutText(ParseRichText(content, richText), request).height;
}

void Text::Draw(Renderer& renderer, const Affine2& map) {
    const TextLayout& laid = Layout();
    if (laid.runs.empty()) return;
    Rect box = Object().Transform().LocalRect();
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
    // (right) and row 1 (middle).
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    // Distance from the top of the box down to the text: a 40 high text in a 100 high box gets 0,
    // 30 or 60.
    float yOffset = row == 0 ? 0 : row == 1 ? (box.height - laid.height) / 2 : box.height - laid.height;
    float scale = laidOutFor.scale;
    Color base = DisplayedColor();
    // A positive width gives at least one pixel: 0.3 at scale 1 rounds to 0 and is raised to 1.
    const int outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    for (const PlacedRun& run : laid.runs) {
        float lineWidth = laid.lineWidths[static_cast<std::size_t>(run.line)];
        // Uses the width of the run's own line, so lines of different length are centred or
        // right-aligned one by one.
        float xOffset = column == 0 ? 0 : column == 1 ? (box.width - lineWidth) / 2 : box.width - lineWidth;
        // The y axis points up while run.top counts down from the top of the text, hence the
        // subtraction.
        Vec2 topLeft{box.x + xOffset + run.x, box.y + box.height - yOffset - run.top};
        Color shown = base;
        // A colour from a tag replaces the label's colour but is still faded by the label's alpha;
        // tint adds only its red, green and blue here.
        if (run.color) shown = Color{run.color->r, run.color->g, run.color->b, run.color->a * base.a} * tint.WithAlpha(1);
        // The rim is drawn before the letters of its run so that they cover its inner part.
        if (outline > 0)
            renderer.DrawTextRun(map, topLeft, scale, run.text, run.style, run.pixelSize,
                                 outlineColor.WithAlpha(outlineColor.a * shown.a), outline);
        renderer.DrawTextRun(map, topLeft, scale, run.text, run.style, run.pixelSize, shown);
    }
}

void Text::DescribeFields(nlohmann::json& fields) const {
    Graphic::DescribeFields(fields);
    fields["text"] = content;
    fields["fontSize"] = fontSize;
    if (autoSize) fields["resolvedFontSize"] = resolvedSize;
}

}  // namespace engine
