// The results panel of the visual search: for each set size a bar of the mean response time with
// the target present and one with it absent (the bars' heights are set by DisplayResults), a value
// axis in milliseconds, the set sizes under the bars, a legend, each bar's mean written above it,
// and the way back to the menu.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/BarChart.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/UnsavedRunNote.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/search/SearchScreens.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/DisplayResults.h"

namespace game::scenes::search {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

constexpr int SET_SIZES[] = {4, 8, 16, 32};
constexpr float BASELINE = -150;     // the bars' foot, from the chart's centre
constexpr float GROUP_SPACING = 140;  // between the centres of two set sizes
constexpr float BAR_WIDTH = 58;
// Between the two bars of a set size, so that their means, each as wide as its bar, keep air between them.
constexpr float BAR_GAP = 10;
constexpr float PLOT_SHIFT = 40;  // the plot sits right of the axis labels
constexpr float MS_PER_TICK = 500;
// A full bar is this many milliseconds; the axis shows the same scale as the bars.
constexpr float FULL_BAR_MS = DisplayResults::MAX_HEIGHT * DisplayResults::DIVISOR;

BarChartLayout Layout() {
    BarChartLayout layout;
    layout.baseline = BASELINE;
    layout.fullHeight = DisplayResults::MAX_HEIGHT;
    layout.fullMs = FULL_BAR_MS;
    layout.msPerTick = MS_PER_TICK;
    layout.axisLeft = PLOT_SHIFT - 2 * GROUP_SPACING - 20;
    layout.axisRight = PLOT_SHIFT + 2 * GROUP_SPACING;
    layout.barWidth = BAR_WIDTH;
    layout.meanWidth = BAR_WIDTH;
    layout.tickColour = Palette::muted;
    layout.unitColour = Palette::muted;
    return layout;
}

}  // namespace

void BuildResultsPanel(SceneObject& canvas, SearchPatternController& model) {
    SceneObject& results = Screen(canvas, "resultPanel");
    // Clear of the settings button: beside it on a wide screen, under it on a tall one.
    engine::Text& title = Fit(Label(results, "title", {}, "Mean response time by number of symbols", 34,
                                    TextAnchor::MiddleCenter, Palette::ink, true),
                              20);
    Orient(title.Object(), {0.12f, 0.88f, 0.88f, 0.98f}, {0.06f, 0.82f, 0.94f, 0.915f});
    BarChart chart(Pin(results, "chart", {0.5f, 0.5f}, {0, 36}, {680, 460}), Layout());
    chart.AddValueAxis();
    auto& display = results.AddComponent<DisplayResults>();
    for (int i = 0; i < 4; ++i) {
        const float x = PLOT_SHIFT + GROUP_SPACING * (static_cast<float>(i) - 1.5f);
        display.tarPresentBars.emplace_back(&chart.AddBar("tarPresentBars" + std::to_string(i), x - BAR_WIDTH / 2 - BAR_GAP / 2, PRESENT_COLOUR));
        display.tarAbsentBars.emplace_back(&chart.AddBar("tarAbsentBars" + std::to_string(i), x + BAR_WIDTH / 2 + BAR_GAP / 2, ABSENT_COLOUR));
        SceneObject& size = chart.Place("setSize" + std::to_string(SET_SIZES[i]), {x, BASELINE - 20}, {120, 28});
        Label(size, "text", {}, std::to_string(SET_SIZES[i]), 22, TextAnchor::MiddleCenter, Palette::ink, true);
    }
    SceneObject& caption = chart.Place("setSizeCaption", {PLOT_SHIFT, BASELINE - 50}, {400, 28});
    Label(caption, "text", {}, "Number of symbols", 20, TextAnchor::MiddleCenter, Palette::muted);
    chart.AddLegend({{"presentKey", "Target present", PRESENT_COLOUR, -200 + PLOT_SHIFT},
                     {"absentKey", "Target absent", ABSENT_COLOUR, 40 + PLOT_SHIFT}});
    // Clear of the bottom centre, where the upload's toast shows for a while.
    engine::Button& backToMenu = AddButton(results, "backToMenu", {}, "Back to the menu", ButtonStyle::Primary, OpenMenu);
    // The one action of the screen is also its way back.
    PressOnKey(backToMenu, engine::Key::Return);
    PressOnKey(backToMenu, engine::Key::Escape);
    Orient(backToMenu.Object(),
           {0.7f, 0.02f, 0.98f, 0.12f}, {0.2f, 0.13f, 0.8f, 0.19f}, 4);
    AddUnsavedRunNote(results, {0.02f, 0.02f, 0.68f, 0.12f}, {0.05f, 0.02f, 0.95f, 0.12f});
    model.resultPanel = &results;
    results.SetActive(false);
}

}  // namespace game::scenes::search
