/*
 * Draws the parts of a chart onto one SVG canvas: the frame and grid, the legend, and bars with
 * their values and whiskers. SVG paints later elements over earlier ones, so the constructor lays
 * down background and grid before a caller adds anything, and Finish comes last to give the text.
 * Y turns values into heights using the scale given at construction. Series numbers pick colours,
 * stripes and dashes, and start over when a table runs out.
 */
#include "server/dashboard/charts/ChartFrame.h"

#include "server/dashboard/charts/ChartStyle.h"

#include <fmt/format.h>

#include <algorithm>

namespace server {

using namespace ChartStyle;

namespace {

// Stripes for every series after the first, drawn in the series' own colour.
std::string PatternDefinitions() {
    std::string defs = "<defs>";
    // Starts at 1 because Fill gives series 0 a plain colour; the ids written here must match the
    // ones Fill refers to.
    for (std::size_t s = 1; s < std::size(SERIES); ++s) {
        defs += fmt::format(
            R"svg(<pattern id="stripes{}" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">)svg"
            R"(<rect width="8" height="8" fill="{}"/><rect width="3" height="8" fill="#ffffff" fill-opacity="0.45"/></pattern>)",
            s, SERIES[s]);
    }
    return defs + "</defs>";
}

std::string Fill(std::size_t series) {
    if (series % std::size(SERIES) == 0) return std::string(SERIES[0]);
    return fmt::format("url(#stripes{})", series % std::size(SERIES));
}

}  // namespace

ChartFrame::ChartFrame(const std::string& title, const std::string& yLabel, const std::string& xLabel,
                       ChartScale scale)
    : svg_(WIDTH, HEIGHT, title), scale_(scale) {
    svg_.Raw(PatternDefinitions());
    svg_.Rect(0, 0, WIDTH, HEIGHT, "#ffffff");
    svg_.Text(16, 24, title, SvgCanvas::Anchor::Start, {TITLE, true, INK});
    // The extra half step keeps the top tick when repeated adding leaves tick slightly above top.
    // With top 500 and step 100 the limit is 550, so 500 is drawn and 600 is not.
    for (double tick = 0; tick <= scale_.top + scale_.step / 2; tick += scale_.step) {
        const double y = Y(tick);
        svg_.Line(Left(), y, Right(), y, GRID);
        svg_.Text(Left() - 8, y + 4, fmt::format("{:g}", tick), SvgCanvas::Anchor::End,
                  {SMALL, false, MUTED});
    }
    // Drawn after the grid so that it covers the pale line at 0.
    svg_.Line(Left(), Bottom(), Right(), Bottom(), INK, 1.5);
    svg_.VerticalText(14, (Top() + Bottom()) / 2, yLabel, {LABEL, false, MUTED});
    svg_.Text((Left() + Right()) / 2, HEIGHT - 10, xLabel, SvgCanvas::Anchor::Middle, {LABEL, false, MUTED});
}

void ChartFrame::Legend(const std::vector<std::string>& names, LegendMark mark) {
    double x = 16;
    double y = 48;
    for (std::size_t s = 0; s < names.size(); ++s) {
        const double markWidth = mark == LegendMark::Bar ? 20 : 28;
        // Roughly 7.5 px per character at 14 px keeps the entries apart without measuring text;
        // an entry that would run off the chart starts a second row.
        const double width = markWidth + 7.5 * static_cast<double>(names[s].size());
        // The first entry never wraps, however long, as a new row would give it no more room.
        if (s > 0 && x + width > WIDTH - RIGHT) {
            x = 16;
            y += 20;
        }
        if (mark == LegendMark::Bar) {
            svg_.Rect(x, y - 11, 14, 14, Fill(s));
        } else {
            svg_.Line(x, y - 4, x + 22, y - 4, Colour(s), 3, Dash(s));
            svg_.Circle(x + 11, y - 4, 4, Colour(s));
        }
        svg_.Text(x + markWidth, y, names[s], SvgCanvas::Anchor::Start, {LABEL, false, INK});
        x += width + 20;
    }
}

// The lower end stops at 0, so an interval wider than its value does not reach below the axis.
void ChartFrame::Whisker(double x, double low, double high, std::size_t series) {
    const double top = Y(high), bottom = Y(std::max(0.0, low));
    svg_.Line(x, top, x, bottom, INK, 1.5);
    svg_.Line(x - 4, top, x + 4, top, INK, 1.5);
    svg_.Line(x - 4, bottom, x + 4, bottom, INK, 1.5);
    (void)series;
}

// Draws one bar, then its value in the first of four places that has room, then the whisker on
// top. The text width is an estimate from the number of characters, as nothing here measures text.
void ChartFrame::Bar(double x, double width, std::optional<double> value, std::size_t series, int decimals,
                     std::optional<double> interval) {
    const double inset = std::min(6.0, width * 0.1);
    const double centre = x + width / 2;
    // A missing value is written out as "none", which keeps it apart from a measured 0.
    if (!value) {
        svg_.Text(centre, Bottom() - 6, "none", SvgCanvas::Anchor::Middle, {SMALL, false, MUTED});
        return;
    }
    const double top = Y(std::max(0.0, *value));
    svg_.Rect(x + inset, top, width - 2 * inset, Bottom() - top, Fill(series));
    const std::string text = fmt::format("{:.{}f}", *value, decimals);
    const double textWidth = 7.6 * static_cast<double>(text.size());
    const double plateWidth = textWidth + 8;
    const double height = Bottom() - top;
    const double above = interval ? Y(*value + *interval) : top;
    // Inside the bar when it has room for the text, in white on a dark label plate; else above
    // (above the whisker too, when there is one). A value wider than its bar (a count in a
    // narrow histogram bar) is written upright so that neighbouring values never run together.
    if (height >= 26 && width - 2 * inset >= plateWidth - 4) {
        // With an interval the plate moves to the foot of the bar, away from the whisker around
        // its top.
        const double plateTop = interval ? Bottom() - 24 : top + 4;
        svg_.Rect(centre - plateWidth / 2, plateTop, plateWidth, 18, "#212629", R"(rx="3" fill-opacity="0.75")");
        svg_.Text(centre, plateTop + 13, text, SvgCanvas::Anchor::Middle, {SMALL, true, "#ffffff"});
    } else if (width >= textWidth + 4) {
        svg_.Text(centre, above - 5, text, SvgCanvas::Anchor::Middle, {SMALL, true, INK});
    } else if (!interval && height >= plateWidth + 8 && width - 2 * inset >= 16) {
        svg_.Rect(centre - 9, top + 4, 18, plateWidth, "#212629", R"(rx="3" fill-opacity="0.75")");
        svg_.VerticalText(centre + 4.5, top + 4 + plateWidth / 2, text, {SMALL, true, "#ffffff"});
    } else {
        // VerticalText is given the middle of the text, hence half its length further up from the
        // gap above the bar or whisker.
        svg_.VerticalText(centre + 4.5, above - 5 - textWidth / 2, text, {SMALL, true, INK});
    }
    if (interval) Whisker(centre, *value - *interval, *value + *interval, series);
}

double ChartFrame::Left() const {
    return LEFT;
}
double ChartFrame::Right() const {
    return WIDTH - RIGHT;
}
double ChartFrame::Top() const {
    return TOP;
}
double ChartFrame::Bottom() const {
    return HEIGHT - BOTTOM;
}

// SVG's y grows downwards, so larger values give smaller results. With a top of 500, 250 lands
// halfway up; values beyond the scale are held at the plot's edges. The top must not be 0, as it
// is the divisor.
double ChartFrame::Y(double value) const {
    return Bottom() - (Bottom() - Top()) * std::clamp(value / scale_.top, 0.0, 1.0);
}

std::string_view ChartFrame::Colour(std::size_t series) {
    return SERIES[series % std::size(SERIES)];
}

// Series 0 gets an empty pattern, a solid line. The dashes repeat after four series, independently
// of the length of the colour table.
std::string_view ChartFrame::Dash(std::size_t series) {
    static constexpr std::string_view DASHES[] = {"", "8 5", "2 4", "12 4 2 4"};
    return DASHES[series % std::size(DASHES)];
}

std::string ChartFrame::Finish() {
    return svg_.Finish();
}

}  // namespace server
