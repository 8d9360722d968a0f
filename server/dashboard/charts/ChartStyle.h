// Colours and sizes shared by every chart of the dashboard: the app's palette, so the teacher's
// pictures look like the student's results screens, and one type scale.
#pragma once

#include <string_view>

namespace server::ChartStyle {

// Drawn for a phone: a chart is 360 units wide and fills its card, so on a 390 px screen (about
// 340 px of card) a unit is still nearly a pixel and the smallest text stays above 12 px; on a
// projector the same chart grows.
constexpr int WIDTH = 360;
constexpr int HEIGHT = 300;
constexpr double LEFT = 66, RIGHT = 12, TOP = 74, BOTTOM = 52;

constexpr double TITLE = 16, LABEL = 14, SMALL = 13;

constexpr std::string_view INK = "#212629";
constexpr std::string_view MUTED = "#5c666f";
constexpr std::string_view GRID = "#dbe3e8";
// Series colours: the app's primary teal and its sun yellow's darker partner, which stay apart
// for colour-blind readers; the second series also carries stripes so colour is never alone.
constexpr std::string_view SERIES[] = {"#17758f", "#b85c00", "#178f21", "#6b4c9a"};

}  // namespace server::ChartStyle
