/*
 * Turns text with inline style tags into spans of one style, and lays those spans out as
 * positioned runs on lines. ParseRichText walks the source with a small style state and cuts a
 * span where a recognised tag stands; StripRichText joins the spans again to get the bare text.
 * LayOutText takes the spans, splits them into words, spaces and breaks, gathers these into line
 * builders that wrap at the requested width, and then places the runs line by line. Text is
 * measured in font pixels through the shared FontLibrary and divided by the scale, so positions
 * and widths come out in the units of the request.
 */
#include "engine/ui/RichText.h"

#include "engine/serial/FloatChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace {
struct NamedColor {
    std::string_view name;
    Color color;
};

// The lookup compares names exactly, so they are lower case. The count must match the list: one
// too high would leave an entry with an empty name, which an empty colour value would then match.
// Some names share a colour, such as aqua and cyan.
constexpr std::array<NamedColor, 22> NAMED_COLORS = {{
    {"aqua", Color::FromRgba8(0, 255, 255)},     {"black", Color::FromRgba8(0, 0, 0)},
    {"blue", Color::FromRgba8(0, 0, 255)},       {"brown", Color::FromRgba8(165, 42, 42)},
    {"cyan", Color::FromRgba8(0, 255, 255)},     {"darkblue", Color::FromRgba8(0, 0, 160)},
    {"fuchsia", Color::FromRgba8(255, 0, 255)},  {"green", Color::FromRgba8(0, 128, 0)},
    {"grey", Color::FromRgba8(128, 128, 128)},   {"lightblue", Color::FromRgba8(173, 216, 230)},
    {"lime", Color::FromRgba8(0, 255, 0)},       {"magenta", Color::FromRgba8(255, 0, 255)},
    {"maroon", Color::FromRgba8(128, 0, 0)},     {"navy", Color::FromRgba8(0, 0, 128)},
    {"olive", Color::FromRgba8(128, 128, 0)},    {"orange", Color::FromRgba8(255, 165, 0)},
    {"purple", Color::FromRgba8(128, 0, 128)},   {"red", Color::FromRgba8(255, 0, 0)},
    {"silver", Color::FromRgba8(192, 192, 192)}, {"teal", Color::FromRgba8(0, 128, 128)},
    {"white", Color::FromRgba8(255, 255, 255)},  {"yellow", Color::FromRgba8(255, 255, 0)},
}};

// The end check makes both characters count: "1g" parses as 1 but stops at the g, so it yields
// nothing instead of a wrong value.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc{} || end != two.data() + two.size()) return std::nullopt;
    return value;
}

enum class TagKind { Bold, Italic, Color, Size };

// A parsed tag. An opening Color tag has its color set and an opening Size tag its size;
// ParseRichText dereferences them on that promise. Closing tags leave both empty.
struct Tag {
    TagKind kind;
    bool closing = false;
    std::optional<Color> color;
    std::optional<float> size;
};

// Takes what stands between the angle brackets. An empty result means it is not a tag, and the
// caller then keeps the characters as text. The match is exact, so a stray space or a capital
// letter makes it plain text.
std::optional<Tag> ParseTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    if (body == "b") return Tag{TagKind::Bold, closing, std::nullopt, std::nullopt};
    if (body == "i") return Tag{TagKind::Italic, closing, std::nullopt, std::nullopt};
    if (closing && body == "color") return Tag{TagKind::Color, true, std::nullopt, std::nullopt};
    if (closing && body == "size") return Tag{TagKind::Size, true, std::nullopt, std::nullopt};
    // Other closing forms stop here, so "/color=red" cannot go on to be read as an opening tag.
    if (closing) return std::nullopt;
    // Gives what follows the prefix, less one pair of matching quotes: color="red" and color=red
    // both give red. The result is a view into the source, not a copy.
    auto value = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (!body.starts_with(prefix)) return std::nullopt;
        std::string_view v = body.substr(prefix.size());
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        return v;
    };
    if (auto v = value("color=")) {
        if (auto c = ParseColorName(*v)) return Tag{TagKind::Color, false, c, std::nullopt};
        return std::nullopt;
    }
    if (auto v = value("size=")) {
        float size = 0;
        // The whole value must be a number above zero: "20" is accepted, while "20px", "0" and
        // "-4" leave the tag as text.
        auto [end, error] = engine::serial::FromChars(v->data(), v->data() + v->size(), size);
        if (error != std::errc{} || end != v->data() + v->size() || size <= 0) return std::nullopt;
        return Tag{TagKind::Size, false, std::nullopt, size};
    }
    return std::nullopt;
}

// The styles open at the current point. Bold and italic are depth counts, so in <b>a<b>b</b>c</b>
// the c is still bold. Colours and sizes are stacks, so a closing tag brings back the value around
// it. The kinds are tracked apart, so tags of different kinds may close in any order.
struct StyleState {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};
}  // namespace

// Reads a hash with six or eight hex digits, or a name from the table. "#ff8000" gives 255, 128,
// 0, and the fourth byte stays at 255 unless a fourth pair of digits is given.
std::optional<Color> ParseColorName(std::string_view name) {
    if (name.starts_with('#')) {
        std::string_view hex = name.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::array<int, 4> bytes = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            auto byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            bytes[i] = *byte;
        }
        return Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& named : NAMED_COLORS)
        if (named.name == name) return named.color;
    return std::nullopt;
}

// With richText false, tags are not looked for and the source comes back as one span. An empty
// source gives no spans.
std::vector<TextSpan> ParseRichText(std::string_view source, bool richText) {
    std::vector<TextSpan> spans;
    StyleState state;
    std::string pending;
    auto current = [&] {
        TextSpan span;
        span.style = {state.bold > 0, state.italic > 0};
        if (!state.colors.empty()) span.color = state.colors.back();
        if (!state.sizes.empty()) span.size = state.sizes.back();
        return span;
    };
    // Closes the pending text with the style in force now, so it must run before a tag changes the
    // state; otherwise the text before the tag would take on the new style.
    auto flush = [&] {
        if (pending.empty()) return;
        TextSpan span = current();
        span.text = std::move(pending);
        // A moved-from string has no guaranteed content, so it is cleared before more text is
        // added.
        pending.clear();
        spans.push_back(std::move(span));
    };
    std::size_t i = 0;
    while (i < source.size()) {
        if (richText && source[i] == '<') {
            // The nearest closing bracket is tried. In "a < b <b>c" the first try sees " b <b",
            // which is no tag, so just that one bracket becomes text and the scan reaches the real
            // tag later.
            std::size_t end = source.find('>', i + 1);
            if (end != std::string_view::npos) {
                if (auto tag = ParseTag(source.substr(i + 1, end - i - 1))) {
                    bool applied = true;
                    flush();
                    switch (tag->kind) {
                    // The count stops at zero. A closing bold or italic tag with nothing open is
                    // swallowed, whereas an unmatched closing colour or size tag is kept as text.
                    case TagKind::Bold: state.bold += tag->closing ? (state.bold > 0 ? -1 : 0) : 1; break;
                    case TagKind::Italic: state.italic += tag->closing ? (state.italic > 0 ? -1 : 0) : 1; break;
                    case TagKind::Color:
                        if (!tag->closing) state.colors.push_back(*tag->color);
                        else if (!state.colors.empty()) state.colors.pop_back();
                        else applied = false;
                        break;
                    case TagKind::Size:
                        if (!tag->closing) state.sizes.push_back(*tag->size);
                        else if (!state.sizes.empty()) state.sizes.pop_back();
                        else applied = false;
                        break;
                    }
                    if (applied) {
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        pending += source[i];
        ++i;
    }
    flush();
    return spans;
}

std::string StripRichText(std::string_view source) {
    std::string out;
    for (const TextSpan& span : ParseRichText(source, true)) out += span.text;
    return out;
}

namespace {
// A piece is a word, a run of spaces or a line break, all in one style.
struct Piece {
    std::string text;
    // Points into the span vector given to SplitPieces, which must outlive the pieces and not be
    // resized meanwhile.
    const TextSpan* span;
    bool space = false;
    bool lineBreak = false;
};

// "ab  c\nd" becomes "ab", two spaces, "c", a break and "d". The space character alone separates
// words; a tab counts as part of one. A word whose style changes midway gives several pieces with
// no space between them, which the wrapping relies on.
std::vector<Piece> SplitPieces(const std::vector<TextSpan>& spans) {
    std::vector<Piece> pieces;
    for (const TextSpan& span : spans) {
        std::string_view text = span.text;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                pieces.push_back({"", &span, false, true});
                ++i;
                continue;
            }
            bool space = text[i] == ' ';
            std::size_t j = i;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
            pieces.push_back({std::string(text.substr(i, j - i)), &span, space, false});
            i = j;
        }
    }
    return pieces;
}

// One line under construction. The width and the last run's text and width are running totals that
// must agree with items, so items are added through Append.
struct LineBuilder {
    struct Item {
        std::string text;
        FontStyle style;
        std::optional<Color> color;
        int pixelSize;
        float width;
        bool space;
    };
    std::vector<Item> items;
    // The line's width as it will be drawn: neighbours of one style are measured together (with
    // their kerning), not as the sum of their pieces, which can be a few pixels narrower.
    float width = 0;
    std::string lastRunText;
    float lastRunWidth = 0;

    static bool SameRun(const Item& a, const Item& b) {
        return a.style == b.style && a.pixelSize == b.pixelSize && a.color == b.color;
    }

    // The width the line would have with item appended.
    float WidthWith(const Item& item, FontLibrary& fonts, float scale) const {
        if (items.empty() || !SameRun(items.back(), item)) return width + item.width;
        std::string merged = lastRunText + item.text;
        // The last run's old width is swapped for that of the merged text: with a line of 100
        // whose last run is 40, and a merged text measuring 55, the result is 115.
        return width - lastRunWidth + fonts.Measure(merged, item.style, item.pixelSize).x / scale;
    }

    void Append(Item item, FontLibrary& fonts, float scale) {
        float newWidth = WidthWith(item, fonts, scale);
        if (items.empty() || !SameRun(items.back(), item)) {
            lastRunText = item.text;
            lastRunWidth = item.width;
        } else {
            lastRunText += item.text;
            lastRunWidth += newWidth - width;
        }
        width = newWidth;
        items.push_back(std::move(item));
    }

    // Measures the line afresh from a list of items, since the running totals cannot be wound back
    // when items are taken off the end. The list must be separate from this line's own items,
    // which are cleared first.
    void Rebuild(std::vector<Item> from, FontLibrary& fonts, float scale) {
        items.clear();
        width = 0;
        lastRunText.clear();
        lastRunWidth = 0;
        for (auto& item : from) Append(std::move(item), fonts, scale);
    }
};
}  // namespace

// Works in two passes: the first fills the lines and wraps them, the second can then align the
// runs of a line by its tallest ascent, which is known only once the line is complete.
TextLayout LayOutText(const std::vector<TextSpan>& spans, const TextLayoutRequest& request) {
    FontLibrary& fonts = FontLibrary::Shared();
    float scale = request.scale > 0 ? request.scale : 1;
    TextLayout layout;
    std::vector<LineBuilder> lines(1);
    auto pixelSizeOf = [&](const TextSpan& span) {
        float size = span.size.value_or(request.fontSize);
        // Fonts are measured at whole pixel sizes, at least 1. A size of 16 at scale 1.5 uses 24
        // pixels, and a measured 90 pixels then counts as 60 units.
        return std::max(1, static_cast<int>(std::lround(size * scale)));
    };
    auto styleOf = [&](const TextSpan& span) {
        return FontStyle{span.style.bold || request.style.bold, span.style.italic || request.style.italic};
    };
    for (const Piece& piece : SplitPieces(spans)) {
        if (piece.lineBreak) {
            lines.emplace_back();
            continue;
        }
        FontStyle style = styleOf(*piece.span);
        int pixels = pixelSizeOf(*piece.span);
        float width = fonts.Measure(piece.text, style, pixels).x / scale;
        LineBuilder::Item item{piece.text, style, piece.span->color, pixels, width, piece.space};
        LineBuilder& line = lines.back();
        // Spaces do not cause a wrap, so they may hang past the edge. The 0.01 keeps float
        // rounding from wrapping a word that just fits.
        if (request.wrapWidth && !piece.space && line.WidthWith(item, fonts, scale) > *request.wrapWidth + 0.01f) {
            // The word being built (pieces since the last space: a style may change inside a
            // word) moves to a new line as a whole; a word that starts its line stays and overflows.
            std::size_t wordStart = line.items.size();
            while (wordStart > 0 && !line.items[wordStart - 1].space) --wordStart;
            if (wordStart > 0) {
                std::vector<LineBuilder::Item> carried(line.items.begin() + static_cast<std::ptrdiff_t>(wordStart),
                                                       line.items.end());
                std::vector<LineBuilder::Item> kept(line.items.begin(),
                                                    line.items.begin() + static_cast<std::ptrdiff_t>(wordStart));
                while (!kept.empty() && kept.back().space) kept.pop_back();
                line.Rebuild(std::move(kept), fonts, scale);
                LineBuilder next;
                next.Rebuild(std::move(carried), fonts, scale);
                lines.push_back(std::move(next));
            }
        }
        // Fetched again because adding a line may have moved the vector's storage, which leaves
        // the earlier reference dangling.
        LineBuilder& target = lines.back();
        // When wrapping is on, spaces at the start of a line after the first are dropped; the
        // first line keeps its indent.
        if (piece.space && target.items.empty() && lines.size() > 1 && request.wrapWidth) continue;
        target.Append(std::move(item), fonts, scale);
    }
    float top = 0;
    int lineIndex = 0;
    for (LineBuilder& line : lines) {
        int maxAscent = 0;
        int maxHeight = 0;
        // A blank line has no items to take a height from, so it uses the request's own font.
        // Empty input thus still gives a layout one line high.
        if (line.items.empty()) {
            int pixels = std::max(1, static_cast<int>(std::lround(request.fontSize * scale)));
            maxAscent = fonts.Ascent(request.style, pixels);
            maxHeight = fonts.LineHeight(request.style, pixels);
        }
        for (const auto& item : line.items) {
            maxAscent = std::max(maxAscent, fonts.Ascent(item.style, item.pixelSize));
            maxHeight = std::max(maxHeight, fonts.LineHeight(item.style, item.pixelSize));
        }
        // Merge neighbours of one style into one run: fewer textures, and the font's kerning holds.
        float x = 0;
        std::size_t i = 0;
        float lineWidth = 0;
        while (i < line.items.size()) {
            auto& first = line.items[i];
            PlacedRun run{first.text, first.style, first.color, first.pixelSize, x, 0, first.width, lineIndex};
            std::size_t j = i + 1;
            // The same test as SameRun. The two must agree, or the widths used for wrapping would
            // differ from those of the placed runs.
            while (j < line.items.size() && line.items[j].style == first.style && line.items[j].pixelSize == first.pixelSize &&
                   line.items[j].color == first.color) {
                run.text += line.items[j].text;
                run.width += line.items[j].width;
                ++j;
            }
            run.width = fonts.Measure(run.text, run.style, run.pixelSize).x / scale;
            int ascent = fonts.Ascent(run.style, run.pixelSize);
            // Puts runs of different sizes on one baseline: with ascents of 40 and 24 pixels at
            // scale 2, the smaller run starts 8 units lower.
            run.top = top + static_cast<float>(maxAscent - ascent) / scale;
            x += run.width;
            lineWidth = x;
            layout.runs.push_back(std::move(run));
            i = j;
        }
        // Trailing spaces do not count towards the width of a line when it is aligned.
        for (auto it = line.items.rbegin(); it != line.items.rend() && it->space; ++it) lineWidth -= it->width;
        layout.lineWidths.push_back(std::max(0.0f, lineWidth));
        layout.width = std::max(layout.width, lineWidth);
        float lineHeight = static_cast<float>(maxHeight) / scale;
        // The spacing factor applies between lines and not after the last: two lines of height 20
        // with a spacing of 1.5 give 30 + 20 = 50.
        top += lineHeight * (&line == &lines.back() ? 1.0f : request.lineSpacing);
        ++lineIndex;
    }
    layout.height = top;
    // Wrapping moves whole words, so this is set when a single word is wider than the limit.
    if (request.wrapWidth) layout.overflowsWidth = layout.width > *request.wrapWidth + 0.01f;
    return layout;
}

}  // namespace engine
