// A text label: content (with rich-text tags unless richText is off), font size in canvas units,
// colour, an optional rim around the letters, alignment, wrapping and automatic sizing (the largest size from minSize to maxSize at
// which the text fits its rectangle; ResolvedFontSize reads the chosen size back). The layout is
// worked out again only when something it depends on changes, and runs are rasterised once by the
// renderer's text cache.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text();

    // The text as set, tags included.
    const std::string& Content() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    // The text as a reader sees it (without tags).
    std::string VisibleText() const;

    float FontSize() const { return fontSize; }
    void SetFontSize(float size) { fontSize = size; }
    FontStyle style;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool autoSize = false;
    float minSize = 10;
    float maxSize = 40;
    float lineSpacing = 1;
    // A rim around the letters, outlineWidth canvas units wide, in outlineColor (faded with the
    // text); none at 0. It is rasterised once like the letters, so it costs one more draw a run.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    // The size the text is drawn at: the automatic size when that is on, else the font size.
    float ResolvedFontSize();
    // Width and height of the text on one line per line break, at the font size, in canvas units.
    float PreferredWidth();
    float PreferredHeight();
    // Lays the text out now (automatic size included) instead of when it is next drawn.
    void ForceLayout() { Layout(); }
    const TextLayout& Layout();

    void Draw(Renderer& renderer, const Affine2& map) override;
    void AddDrawState(DrawSignature& signature) const override;
    std::string_view KindName() const override { return "Text"; }
    void DescribeFields(nlohmann::json& fields) const override;

private:
    struct Inputs {
        std::string content;
        float fontSize = 0;
        FontStyle style;
        bool wrap = true;
        bool richText = true;
        bool autoSize = false;
        float minSize = 0;
        float maxSize = 0;
        float lineSpacing = 1;
        Vec2 size;
        float scale = 1;
        bool operator==(const Inputs&) const = default;
    };

    std::string content;
    float fontSize = 14;
    Inputs laidOutFor;
    bool hasLayout = false;
    TextLayout layout;
    float resolvedSize = 14;

    float LayoutScale() const;
    TextLayout LayOutAt(const std::vector<TextSpan>& spans, float size, float scale, Vec2 box) const;
};

}  // namespace engine
