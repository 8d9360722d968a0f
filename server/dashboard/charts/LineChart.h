// A line chart drawn as SVG with a numeric x axis: one line per series through its points, a
// marker and the value at every point (values of the first series above its line, of the others
// below, so labels of two lines at one x do not sit on each other), a legend and labelled axes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

struct LinePoint {
    double x = 0;
    double y = 0;
    std::optional<double> interval;  // half width of the point's 95% interval
};

struct LineSeries {
    std::string name;
    std::vector<LinePoint> points;  // in increasing x
};

struct LineChartData {
    std::string title;
    std::string yLabel;
    std::string xLabel;
    std::vector<double> xTicks;  // the x values to label, e.g. the set sizes
    std::vector<LineSeries> series;
};

class LineChart {
public:
    static std::string Svg(const LineChartData& data);
};

}  // namespace server
