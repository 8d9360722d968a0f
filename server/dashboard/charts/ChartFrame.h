// What every chart of the dashboard shares: the title, the legend, the value axis with its round
// gridlines and unit label, the category axis label, and the drawing of one bar with its value.
#pragma once

#include "server/dashboard/charts/ChartScale.h"
#include "server/dashboard/charts/SvgCanvas.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

class ChartFrame {
public:
    enum class LegendMark { Bar, Line };

    ChartFrame(const std::string& title, const std::string& yLabel, const std::string& xLabel,
               ChartScale scale);

    void Legend(const std::vector<std::string>& names, LegendMark mark);
    // A bar of series `series` at x with its value on it; no value draws a "none" mark instead.
    // With an interval, a whisker spans value ± interval and the value sits low inside the bar.
    void Bar(double x, double width, std::optional<double> value, std::size_t series, int decimals,
             std::optional<double> interval = std::nullopt);
    // A whisker from low to high at x, in the series' colour: a point's 95% interval.
    void Whisker(double x, double low, double high, std::size_t series);

    double Left() const;
    double Right() const;
    double Top() const;
    double Bottom() const;
    double PlotWidth() const { return Right() - Left(); }
    double Y(double value) const;

    static std::string_view Colour(std::size_t series);
    // The stroke pattern of a series' line: solid, then dashed, dotted.
    static std::string_view Dash(std::size_t series);

    SvgCanvas& Canvas() { return svg_; }
    std::string Finish();

private:
    SvgCanvas svg_;
    ChartScale scale_;
};

}  // namespace server
