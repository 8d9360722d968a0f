#include "server/dashboard/charts/LineChart.h"

#include "server/dashboard/charts/ChartFrame.h"
#include "server/dashboard/charts/ChartStyle.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace server {
namespace {

// The label of the highest point at an x goes above its marker, the others below theirs, so that
// labels of lines that run close together stay apart.
bool HighestAt(const LineChartData& data, std::size_t series, double x) {
    const auto yAt = [&](std::size_t s) -> std::optional<double> {
        for (const LinePoint& point : data.series[s].points) {
            if (point.x == x) return point.y;
        }
        return std::nullopt;
    };
    const double own = yAt(series).value_or(0);
    for (std::size_t s = 0; s < data.series.size(); ++s) {
        const auto other = yAt(s);
        if (s == series || !other) continue;
        // On a tie the earlier series takes the place above.
        if (s < series ? *other >= own : *other > own) return false;
    }
    return true;
}

}  // namespace

std::string LineChart::Svg(const LineChartData& data) {
    using namespace ChartStyle;
    double largestY = 0, largestX = 1;
    for (const LineSeries& series : data.series) {
        for (const LinePoint& point : series.points) {
            largestY = std::max(largestY, point.y + point.interval.value_or(0));
            largestX = std::max(largestX, point.x);
        }
    }
    for (double tick : data.xTicks) largestX = std::max(largestX, tick);
    // Headroom over the highest point leaves its label inside the plot.
    ChartFrame frame(data.title, data.yLabel, data.xLabel, ChartScale::For(largestY * 1.1));
    std::vector<std::string> names;
    for (const LineSeries& series : data.series) names.push_back(series.name);
    frame.Legend(names, ChartFrame::LegendMark::Line);

    SvgCanvas& svg = frame.Canvas();
    const double plotLeft = frame.Left() + 16;
    const auto X = [&](double x) { return plotLeft + (frame.Right() - 16 - plotLeft) * x / largestX; };
    for (double tick : data.xTicks) {
        svg.Line(X(tick), frame.Bottom(), X(tick), frame.Bottom() + 5, INK);
        svg.Text(X(tick), frame.Bottom() + 20, fmt::format("{:g}", tick), SvgCanvas::Anchor::Middle,
                 {LABEL, false, INK});
    }
    for (std::size_t s = 0; s < data.series.size(); ++s) {
        std::string points;
        for (const LinePoint& point : data.series[s].points) {
            points += fmt::format("{:.1f},{:.1f} ", X(point.x), frame.Y(point.y));
        }
        svg.Polyline(points, ChartFrame::Colour(s), 3, ChartFrame::Dash(s));
        // Two lines' whiskers at one x sit a little apart, so both stay visible.
        const double nudge = (static_cast<double>(s) - (static_cast<double>(data.series.size()) - 1) / 2) * 6;
        for (const LinePoint& point : data.series[s].points) {
            if (point.interval) frame.Whisker(X(point.x) + nudge, point.y - *point.interval, point.y + *point.interval, s);
        }
        for (const LinePoint& point : data.series[s].points) {
            const double y = frame.Y(point.y);
            svg.Circle(X(point.x), y, 5, ChartFrame::Colour(s));
            const bool above = HighestAt(data, s, point.x);
            const double reach = point.interval ? frame.Y(point.y - *point.interval) - y : 0;
            const double labelY = above ? std::min(y - 10, frame.Y(point.y + point.interval.value_or(0)) - 4)
                                        : std::max(y + 20, y + reach + 15);
            svg.Text(X(point.x), labelY, fmt::format("{:.0f}", point.y), SvgCanvas::Anchor::Middle,
                     {SMALL, true, ChartFrame::Colour(s)});
        }
    }
    return frame.Finish();
}

}  // namespace server
