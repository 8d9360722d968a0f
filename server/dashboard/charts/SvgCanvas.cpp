/*
 * Builds an SVG document by appending to one string. The constructor writes the opening tag, each
 * drawing call adds one complete element, and Finish closes the document and hands it over. SVG
 * paints in document order, so a later call covers an earlier one where they overlap, and y grows
 * downwards. Labels and text pass through HtmlText::AppendEscaped, while colours, dash patterns,
 * point lists and extra attributes go in exactly as given, so callers must supply them ready for
 * use inside markup.
 */
#include "server/dashboard/charts/SvgCanvas.h"

#include "server/dashboard/pages/HtmlText.h"

#include <fmt/format.h>

namespace server {
namespace {

std::string_view AnchorName(SvgCanvas::Anchor anchor) {
    switch (anchor) {
        case SvgCanvas::Anchor::Start:
            return "start";
        case SvgCanvas::Anchor::Middle:
            return "middle";
        case SvgCanvas::Anchor::End:
            return "end";
    }
    // Reached only by a value outside the three named ones, which an enum class can hold through a
    // cast.
    return "start";
}

// The bold attribute carries its own leading space, so a plain font leaves no gap. The g format
// drops needless zeros: a size of 14 is written as 14.
std::string FontAttributes(const SvgCanvas::Font& font) {
    return fmt::format(R"(font-size="{:g}" fill="{}"{})", font.size, font.fill,
                       font.bold ? R"( font-weight="700")" : "");
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, std::string_view label) {
    // The view box equals the pixel size, so one drawing unit is one pixel until the page scales
    // the chart. The string ends inside the label's opening quote, which the last append of the
    // constructor closes.
    out_ = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" width="{}" height="{}" role="img" aria-label=")",
        width, height, width, height);
    HtmlText::AppendEscaped(out_, label);
    out_ += R"(" class="chart">)";
}

void SvgCanvas::Rect(double x, double y, double w, double h, std::string_view fill, std::string_view extra) {
    // The extra text is one or more whole attributes; the separating space is written only when
    // there are some.
    fmt::format_to(std::back_inserter(out_),
                   R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"{}{}/>)", x, y, w,
                   h, fill, extra.empty() ? "" : " ", extra);
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
                     std::string_view dash) {
    // The dash attribute is left out when the pattern is empty, which gives a solid line.
    fmt::format_to(
        std::back_inserter(out_),
        R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="{:g}"{}/>)", x1,
        y1, x2, y2, stroke, width, dash.empty() ? "" : fmt::format(R"( stroke-dasharray="{}")", dash));
}

// The caller has already joined the points in SVG's own list form. The fill is set to none because
// SVG would otherwise fill the area under the line with black.
void SvgCanvas::Polyline(const std::string& points, std::string_view stroke, double width,
                         std::string_view dash) {
    fmt::format_to(
        std::back_inserter(out_),
        R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="{:g}" stroke-linejoin="round"{}/>)",
        points, stroke, width, dash.empty() ? "" : fmt::format(R"( stroke-dasharray="{}")", dash));
}

void SvgCanvas::Circle(double x, double y, double r, std::string_view fill) {
    fmt::format_to(std::back_inserter(out_), R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:g}" fill="{}"/>)", x, y,
                   r, fill);
}

void SvgCanvas::Text(double x, double y, std::string_view text, Anchor anchor, Font font) {
    fmt::format_to(std::back_inserter(out_), R"(<text x="{:.1f}" y="{:.1f}" text-anchor="{}" {}>)", x, y,
                   AnchorName(anchor), FontAttributes(font));
    HtmlText::AppendEscaped(out_, text);
    out_ += "</text>";
}

void SvgCanvas::VerticalText(double x, double y, std::string_view text, Font font) {
    // The raw string needs its svg delimiter because the text holds a closing bracket followed by
    // a quote, which would end a plain one.
    fmt::format_to(std::back_inserter(out_),
                   R"svg(<text transform="translate({:.1f} {:.1f}) rotate(-90)" text-anchor="middle" {}>)svg",
                   x, y, FontAttributes(font));
    HtmlText::AppendEscaped(out_, text);
    out_ += "</text>";
}

// Moves the string out, so this must be the last call on a canvas and made once.
std::string SvgCanvas::Finish() {
    out_ += "</svg>";
    return std::move(out_);
}

}  // namespace server
