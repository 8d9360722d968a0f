// Colours and sizes shared by every chart of the dashboard: the app's palette, so the teacher's
// pictures look like the student's results screens, and one type scale.
#pragma once

#include <string_view>

namespace server::ChartStyle {

constexpr int WIDTH = 600;
constexpr int HEIGHT = 360;
constexpr double LEFT = 72, RIGHT = 24, TOP = 78, BOTTOM = 64;

constexpr double TITLE = 18, LABEL = 14, SMALL = 12;

constexpr std::string_view INK = "#212629";
constexpr std::string_view MUTED = "#5c666f";
constexpr std::string_view GRID = "#dbe3e8";
// Series colours: the app's primary teal and its sun yellow's darker partner, which stay apart
// for colour-blind readers; the second series also carries stripes so colour is never alone.
constexpr std::string_view SERIES[] = {"#17758f", "#b85c00", "#178f21", "#6b4c9a"};

}  // namespace server::ChartStyle
