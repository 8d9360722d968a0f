// A grouped bar chart drawn as SVG: categories along the bottom, one bar per series in each, the
// value written on every bar (inside it when the bar is tall enough, above it otherwise), a legend
// and labelled axes. Series after the first are striped, so they differ by more than colour. The
// same drawing serves histograms.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

struct BarSeries {
    std::string name;
    std::vector<std::optional<double>> values;  // one per category; empty means no trials
    std::vector<std::optional<double>> intervals;  // half widths of the 95% intervals, if any
};

struct BarChartData {
    std::string title;
    std::string yLabel;  // with its unit, e.g. "Mean response time (ms)"
    std::string xLabel;
    std::vector<std::string> categories;
    std::vector<BarSeries> series;
    int decimals = 0;            // of the values on the bars
    std::size_t labelEvery = 1;  // label every n-th category, for many narrow ones
    // A histogram: one series of counts, bars side by side, the labels on the edges between
    // bars (the band's start), whole-number ticks, and an empty band left empty.
    bool histogram = false;
    std::string lastEdge;  // the label after the last band of a histogram
};

class BarChart {
public:
    static std::string Svg(const BarChartData& data);
};

}  // namespace server
