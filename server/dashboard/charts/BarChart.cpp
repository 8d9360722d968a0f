/*
 * Turns chart data into one SVG string. The largest value sets the scale, a ChartFrame draws
 * title, axes and legend, and then each category gets an equal share of the plot width, with its
 * bars centred in that share. Histograms take the same path but fill the whole width and put their
 * labels on the edges between bars.
 */
#include "server/dashboard/charts/BarChart.h"

#include "server/dashboard/charts/ChartFrame.h"
#include "server/dashboard/charts/ChartStyle.h"

#include <fmt/format.h>

#include <algorithm>

namespace server {
namespace {

// Counts each interval's upper end, so whiskers fit the scale too. Missing values are passed over,
// and a chart without values gives 0.
double Largest(const BarChartData& data) {
    double largest = 0;
    for (const BarSeries& series : data.series) {
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            const auto& interval = i < series.intervals.size() ? series.intervals[i] : std::nullopt;
            if (series.values[i]) largest = std::max(largest, *series.values[i] + interval.value_or(0));
        }
    }
    return largest;
}

}  // namespace

std::string BarChart::Svg(const BarChartData& data) {
    using namespace ChartStyle;
    // Headroom over the tallest bar keeps a value written above it inside the plot.
    ChartFrame frame(data.title, data.yLabel, data.xLabel,
                     ChartScale::For(Largest(data) * (data.histogram ? 1.0 : 1.08), data.histogram));
    std::vector<std::string> names;
    for (const BarSeries& series : data.series) names.push_back(series.name);
    frame.Legend(names, ChartFrame::LegendMark::Bar);

    // At least 1 for both counts, since the widths below divide by them and the data may be empty.
    const std::size_t groups = std::max<std::size_t>(1, data.categories.size());
    const std::size_t perGroup = std::max<std::size_t>(1, data.series.size());
    const double groupWidth = frame.PlotWidth() / static_cast<double>(groups);
    const double fill = data.histogram ? 1.0 : 0.8;
    // In a group 200 wide, two series get 200 * 0.8 / 2 = 80 each; a single one would get 160 and
    // is held to 90.
    const double barWidth =
        std::min(data.histogram ? groupWidth : 90.0, groupWidth * fill / static_cast<double>(perGroup));
    // A labelEvery of 0 would make the remainder below a division by zero.
    const std::size_t every = std::max<std::size_t>(1, data.labelEvery);
    SvgCanvas& svg = frame.Canvas();
    for (std::size_t g = 0; g < data.categories.size(); ++g) {
        const double left = frame.Left() + groupWidth * static_cast<double>(g);
        const double centre = left + groupWidth / 2;
        if (g % every == 0) {
            const double x = data.histogram ? left : centre;
            if (data.histogram) svg.Line(x, frame.Bottom(), x, frame.Bottom() + 5, INK);
            svg.Text(x, frame.Bottom() + 20, data.categories[g], SvgCanvas::Anchor::Middle,
                     {LABEL, false, INK});
        }
        const double firstX = centre - barWidth * static_cast<double>(perGroup) / 2;
        for (std::size_t s = 0; s < data.series.size(); ++s) {
            const auto& value = g < data.series[s].values.size() ? data.series[s].values[g] : std::nullopt;
            // Bar writes "none" for a missing value, so empty bands must be skipped before it is
            // called.
            if (data.histogram && (!value || *value <= 0)) continue;
            const auto& intervals = data.series[s].intervals;
            frame.Bar(firstX + barWidth * static_cast<double>(s), barWidth, value, s, data.decimals,
                      g < intervals.size() ? intervals[g] : std::nullopt);
        }
    }
    // The closing edge is labelled only where the label rhythm lands on it. With a label every 5
    // bands, 10 bands get one at the right edge; 12 do not, as it would crowd the label at band
    // 10.
    if (data.histogram && !data.lastEdge.empty() && data.categories.size() % every == 0) {
        svg.Line(frame.Right(), frame.Bottom(), frame.Right(), frame.Bottom() + 5, INK);
        svg.Text(frame.Right(), frame.Bottom() + 20, data.lastEdge, SvgCanvas::Anchor::Middle,
                 {LABEL, false, INK});
    }
    return frame.Finish();
}

}  // namespace server
