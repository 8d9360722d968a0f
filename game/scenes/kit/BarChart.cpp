#include "game/scenes/kit/BarChart.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepUncovered.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/SceneKit.h"

#include <utility>

namespace game::scenes {

using engine::SceneObject;
using engine::TextAnchor;

// A toast never lies over a chart: its bars are pictures, which no text check would see.
BarChart::BarChart(SceneObject& chart, BarChartLayout layout) : chart(chart), layout(std::move(layout)) {
    if (!chart.GetComponent<engine::KeepUncovered>()) chart.AddComponent<engine::KeepUncovered>();
}

SceneObject& BarChart::Place(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    return Pin(chart, name, {0.5f, 0.5f}, centre, size);
}

void BarChart::AddValueAxis() {
    const BarChartLayout& l = layout;
    const int ticks = static_cast<int>(l.fullMs / l.msPerTick + 0.5f);
    for (int tick = 0; tick <= ticks; ++tick) {
        const float y = l.baseline + l.fullHeight * static_cast<float>(tick) / static_cast<float>(ticks);
        SceneObject& grid = Place("grid" + std::to_string(tick), {(l.axisLeft + l.axisRight) / 2, y},
                                  {l.axisRight - l.axisLeft, tick == 0 ? 3.0f : 1.0f});
        Fill(grid, tick == 0 ? Palette::ink : Palette::quiet).SetRaycastTarget(false);
        SceneObject& label = Place("tick" + std::to_string(tick), {l.axisLeft - l.tickInset, y}, l.tickSize);
        Label(label, "text", {}, std::to_string(static_cast<int>(l.msPerTick) * tick), l.tickFontSize,
              TextAnchor::MiddleRight, l.tickColour);
    }
    SceneObject& axis = Place("axis", {l.axisLeft, l.baseline + l.fullHeight / 2}, {3, l.fullHeight});
    Fill(axis, Palette::ink).SetRaycastTarget(false);
    SceneObject& unit = Place("unit", {l.axisLeft + l.unitShift, l.baseline + l.fullHeight + 36}, l.unitSize);
    Label(unit, "text", {}, l.unit, l.unitFontSize, TextAnchor::MiddleCenter, l.unitColour, true);
}

SceneObject& BarChart::AddBar(const std::string& name, float x, engine::Color colour) {
    SceneObject& bar = Place(name, {x, layout.baseline}, {layout.barWidth, 0});
    bar.Transform().pivot = {0.5f, 0};
    Fill(bar, colour).SetRaycastTarget(false);
    // Above the bar's top, shrinking to fit rather than running into the next bar's mean
    // ("1820.10" beside "1912.60").
    SceneObject& mean = Pin(bar, "mean", {0.5f, 1}, {0, layout.meanGap}, {layout.meanWidth, layout.meanFontSize + 9});
    mean.Transform().pivot = {0.5f, 0};
    engine::Text& text = mean.AddComponent<engine::Text>();
    text.SetFontSize(layout.meanFontSize);
    text.style.bold = true;
    text.wrap = false;
    text.alignment = TextAnchor::LowerCenter;
    text.SetColor(Palette::ink);
    text.SetRaycastTarget(false);
    Fit(text, 11);
    AddBreakMark(bar);
    return bar;
}

// Two slanted gaps across the bar's top, so that a bar cut at the axis's end does not read as
// exactly the axis's value. Hidden until its display shows it.
void BarChart::AddBreakMark(SceneObject& bar) {
    SceneObject& cut = Pin(bar, layout.breakName, {0.5f, 1}, {0, -34}, {layout.barWidth + 12, 18});
    for (const auto& [name, y] : {std::pair{"gap0", 4.0f}, std::pair{"gap1", -4.0f}}) {
        SceneObject& gap = Pin(cut, name, {0.5f, 0.5f}, {0, y}, {layout.barWidth + 12, 4});
        gap.Transform().rotation = 12;
        Fill(gap, Palette::backdrop).SetRaycastTarget(false);
    }
    cut.SetActive(false);
}

void BarChart::AddLegend(const std::vector<LegendKey>& keys) {
    const float y = layout.baseline - layout.legendDrop;
    for (const LegendKey& key : keys) {
        SceneObject& swatch = Place(key.name, {key.x, y}, {24, 24});
        Fill(swatch, key.colour, 4).SetRaycastTarget(false);
        SceneObject& text = Place(key.name + "Text", {key.x + layout.legendTextShift, y}, layout.legendTextSize);
        Label(text, "text", {}, key.text, 20, TextAnchor::MiddleLeft, Palette::ink);
    }
}

}  // namespace game::scenes
