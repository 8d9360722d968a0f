// The results screen of the Stroop experiment: the mean response time of words that name their
// own ink and of words that do not, each as an upright and an upside-down bar (the heights are set
// by DisplayStroopResults), a value axis from 0 to 2000 ms, a legend, each bar's mean written on
// it, the number of right answers, and the ways to run again or go back to the menu. Both buttons
// keep clear of the bottom centre, where the upload's toast shows for a while.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/BarChart.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/UnsavedRunNote.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/SceneLinks.h"
#include "game/scenes/stroop/StroopScreens.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/StroopPatternController.h"

#include <string>

namespace game::scenes::stroop {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

constexpr float BASELINE = -160;      // the bars' foot, from the chart's centre
constexpr float GROUP_SPACING = 280;  // between the centres of the two groups
constexpr float BAR_WIDTH = 96;
constexpr float BAR_GAP = 8;
constexpr float PLOT_SHIFT = 30;  // the plot sits right of the axis labels
constexpr float LEGEND_DROP = 72;  // the legend's row, below the baseline
constexpr float MS_PER_TICK = 500;
constexpr float FULL_BAR_MS = DisplayStroopResults::MAX_HEIGHT * DisplayStroopResults::DIVISOR;
constexpr float AXIS_LEFT = PLOT_SHIFT - GROUP_SPACING / 2 - BAR_WIDTH - 64;
constexpr float AXIS_RIGHT = PLOT_SHIFT + GROUP_SPACING / 2 + BAR_WIDTH + 24;

BarChartLayout Layout() {
    BarChartLayout layout;
    layout.baseline = BASELINE;
    layout.fullHeight = DisplayStroopResults::MAX_HEIGHT;
    layout.fullMs = FULL_BAR_MS;
    layout.msPerTick = MS_PER_TICK;
    layout.axisLeft = AXIS_LEFT;
    layout.axisRight = AXIS_RIGHT;
    layout.barWidth = BAR_WIDTH;
    layout.meanWidth = BAR_WIDTH + BAR_GAP;
    layout.meanFontSize = 17;
    layout.meanGap = 4;
    layout.breakName = "break";
    layout.tickInset = 36;
    layout.tickSize = {60, 24};
    layout.tickFontSize = 17;
    layout.tickColour = Palette::ink;
    layout.unit = "Mean time (ms)";
    layout.unitShift = 60;
    layout.unitSize = {240, 26};
    layout.unitFontSize = 17;
    layout.unitColour = Palette::ink;
    layout.legendDrop = LEGEND_DROP;
    layout.legendTextShift = 128;
    layout.legendTextSize = {216, 28};
    return layout;
}

void Chart(SceneObject& results, DisplayStroopResults& display) {
    SceneObject& holder = Area(results, "chartArea");
    // Up from the buttons far enough to leave the toast its band between them.
    Orient(holder, {0, 0.23f, 1, 0.895f}, {0, 0.36f, 1, 0.74f});
    BarChart chart(Pin(holder, "chart", {0.5f, 0.5f}, {0, 0}, {700, 460}), Layout());
    chart.AddValueAxis();
    const char* groups[] = {"Word matches its ink", "Word and ink differ"};
    for (std::size_t pair = 0; pair < 2; ++pair) {
        const float x = PLOT_SHIFT + GROUP_SPACING * (static_cast<float>(pair) - 0.5f);
        const std::string index = std::to_string(pair);
        display.rightSideUpBars[pair] = &chart.AddBar("rightSideUpBars" + index, x - (BAR_WIDTH + BAR_GAP) / 2, UPRIGHT_COLOUR);
        display.upsideDownBars[pair] = &chart.AddBar("upsideDownBars" + index, x + (BAR_WIDTH + BAR_GAP) / 2, UPSIDE_DOWN_COLOUR);
        SceneObject& caption = chart.Place("group" + index, {x, BASELINE - 26}, {GROUP_SPACING - 16, 28});
        Fit(Label(caption, "text", {}, groups[pair], 20, TextAnchor::MiddleCenter, Palette::ink, true), 17).wrap = false;
    }
    chart.AddLegend({{"uprightKey", "Upright word", UPRIGHT_COLOUR, -220 + PLOT_SHIFT},
                     {"upsideDownKey", "Upside-down word", UPSIDE_DOWN_COLOUR, 20 + PLOT_SHIFT}});
}

}  // namespace

void BuildResultsPanel(SceneObject& canvas, DisplayStroopResults& display) {
    SceneObject& results = Screen(canvas, "resultPanel");
    SceneObject& title = Area(results, "title");
    Orient(title, {0.05f, 0.9f, 0.95f, 0.985f}, {0.05f, 0.82f, 0.95f, 0.9f});
    Fit(Label(title, "text", {}, "Mean response time by kind of word", 40, TextAnchor::MiddleCenter, Palette::ink, true),
        28);
    Chart(results, display);
    SceneObject& score = Area(results, "correct");
    // Under the title, clear of the toast at the bottom.
    Orient(score, {0.3f, 0.84f, 0.7f, 0.895f}, {0.1f, 0.76f, 0.9f, 0.81f});
    display.correctText = &Label(score, "text", {}, "", 28, TextAnchor::MiddleCenter, Palette::ink, true);
    engine::Button& again = AddButton(results, "runAgain", {}, "Run again", ButtonStyle::Primary, [] {
        if (StroopPatternController* model = StroopPatternController::instance.Get()) model->ResetExperiment();
    });
    Orient(again.Object(), {0.02f, 0.02f, 0.28f, 0.12f}, {0.1f, 0.2f, 0.9f, 0.26f}, 4);
    PressOnKey(again, engine::Key::Return);
    engine::Button& back = AddButton(results, "backToMenu", {}, "Back to the menu", ButtonStyle::Secondary, OpenMenuScene);
    Orient(back.Object(), {0.72f, 0.02f, 0.98f, 0.12f}, {0.1f, 0.12f, 0.9f, 0.18f}, 4);
    PressOnKey(back, engine::Key::Escape);
    AddUnsavedRunNote(results, {0.3f, 0.02f, 0.7f, 0.12f}, {0.05f, 0.02f, 0.95f, 0.11f});
    display.resultPanel = &results;
    results.SetActive(false);
}

}  // namespace game::scenes::stroop
