// A small writer of SVG markup for the dashboard's charts: shapes and text at pixel positions,
// every text escaped. The charts are drawn on the server so the page needs no script.
#pragma once

#include <string>
#include <string_view>

namespace server {

struct SvgFont {
    double size = 14;
    bool bold = false;
    std::string_view fill = "#212629";
};

class SvgCanvas {
public:
    enum class Anchor { Start, Middle, End };
    using Font = SvgFont;

    SvgCanvas(int width, int height, std::string_view label);

    void Rect(double x, double y, double w, double h, std::string_view fill, std::string_view extra = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view stroke, double width = 1,
              std::string_view dash = {});
    void Polyline(const std::string& points, std::string_view stroke, double width,
                  std::string_view dash = {});
    void Circle(double x, double y, double r, std::string_view fill);
    void Text(double x, double y, std::string_view text, Anchor anchor, SvgFont font = SvgFont{});
    // Text turned a quarter anticlockwise about (x, y), for the y axis label.
    void VerticalText(double x, double y, std::string_view text, SvgFont font = SvgFont{});
    // Raw markup of our own (pattern definitions), never outside text.
    void Raw(std::string_view markup) { out_ += markup; }

    std::string Finish();

private:
    std::string out_;
};

}  // namespace server
