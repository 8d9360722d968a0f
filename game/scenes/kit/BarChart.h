// The bar chart of a results panel, every piece placed from the chart's centre: a value axis in
// milliseconds (grid lines, tick labels, the axis and its unit), bars that grow up from a common
// baseline with their mean written above them and a break mark for a bar cut at the axis's end,
// captions under the bars, and a legend. The panel's display component sets each bar's height and
// mean, and shows its break mark, by the names given here.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game::scenes {

struct BarChartLayout {
    float baseline = 0;        // the bars' foot
    float fullHeight = 0;      // the height of a bar at the axis's end
    float fullMs = 0;          // what that height stands for
    float msPerTick = 500;
    float axisLeft = 0;        // the grid lines run from the axis to here
    float axisRight = 0;
    float barWidth = 0;
    // The mean above a bar: no wider than this, so that neighbouring means never touch.
    float meanWidth = 0;
    float meanFontSize = 15;
    float meanGap = 2;          // between the bar's top and its mean
    std::string breakName = "cutMark";
    // The tick labels, right-aligned this far left of the axis.
    float tickInset = 44;
    engine::Vec2 tickSize{80, 24};
    float tickFontSize = 16;
    engine::Color tickColour;
    // The unit above the axis, this far right of it.
    std::string unit = "ms";
    float unitShift = -30;
    engine::Vec2 unitSize{120, 24};
    float unitFontSize = 18;
    engine::Color unitColour;
    // The legend's row, this far below the baseline; each key's text starts this far from its swatch.
    float legendDrop = 88;
    float legendTextShift = 108;
    engine::Vec2 legendTextSize{180, 28};
};

struct LegendKey {
    std::string name;
    std::string text;
    engine::Color colour;
    float x = 0;  // the swatch's centre
};

class BarChart {
public:
    BarChart(engine::SceneObject& chart, BarChartLayout layout);

    engine::SceneObject& Object() const { return chart; }
    // The grid, its tick labels every msPerTick, the axis and the unit.
    void AddValueAxis();
    // A bar centred at x, of no height until its display sets one.
    engine::SceneObject& AddBar(const std::string& name, float x, engine::Color colour);
    void AddLegend(const std::vector<LegendKey>& keys);
    // A piece of the chart of a fixed size centred at a place.
    engine::SceneObject& Place(const std::string& name, engine::Vec2 centre, engine::Vec2 size);

private:
    engine::SceneObject& chart;
    BarChartLayout layout;

    void AddBreakMark(engine::SceneObject& bar);
};

}  // namespace game::scenes
