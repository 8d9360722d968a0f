// The results panel of the visual search: for each set size a bar of the mean response time with
// the target present and one with it absent (the bars' heights are set by DisplayResults), a value
// axis in milliseconds, the set sizes under the bars, a legend, each bar's mean written above it,
// and the way back to the menu.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
constexpr float PLOT_SHIFT = 40;  // the plot sits right of the axis labels
constexpr float MS_PER_TICK = 500;
// A full bar is this many milliseconds; the axis shows the same scale as the bars.
constexpr float FULL_BAR_MS = DisplayResults::MAX_HEIGHT * DisplayResults::DIVISOR;

SceneObject& Bar(SceneObject& chart, const std::string& name, float x, engine::Color colour) {
    SceneObject& bar = chart.AddChild(name);
    engine::RectTransform& t = bar.Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.pivot = {0.5f, 0};
    t.anchoredPosition = {x, BASELINE};
    t.sizeDelta = {BAR_WIDTH, 0};
    Fill(bar, colour).SetRaycastTarget(false);
    // Above the bar's top and no wider than the bar, shrinking to fit, so that the two means of a
    // set size never run into each other ("1820.10" beside "1912.60").
    SceneObject& mean = Pinned(bar, "mean", {0.5f, 1}, {0, 2}, {BAR_WIDTH, 24});
    mean.Transform().pivot = {0.5f, 0};
    engine::Text& text = mean.AddComponent<engine::Text>();
    text.SetFontSize(15);
    text.style.bold = true;
    text.wrap = false;
    text.alignment = TextAnchor::LowerCenter;
    text.SetColor(Palette::ink);
    text.SetRaycastTarget(false);
    Fit(text, 11);
    // The break mark of a bar cut at the axis's end: two slanted gaps across its top.
    SceneObject& cut = Pinned(bar, "cutMark", {0.5f, 1}, {0, -34}, {BAR_WIDTH + 12, 18});
    for (const auto& [name, y] : {std::pair{"gap0", 4.0f}, std::pair{"gap1", -4.0f}}) {
        SceneObject& gap = Pinned(cut, name, {0.5f, 0.5f}, {0, y}, {BAR_WIDTH + 12, 4});
        gap.Transform().rotation = 12;
        Fill(gap, Palette::backdrop).SetRaycastTarget(false);
    }
    cut.SetActive(false);
    return bar;
}

void ValueAxis(SceneObject& chart) {
    const float left = PLOT_SHIFT - 2 * GROUP_SPACING - 20;
    const float right = PLOT_SHIFT + 2 * GROUP_SPACING;
    const int ticks = static_cast<int>(FULL_BAR_MS / MS_PER_TICK + 0.5f);
    for (int tick = 0; tick <= ticks; ++tick) {
        const float y = BASELINE + DisplayResults::MAX_HEIGHT * static_cast<float>(tick) / static_cast<float>(ticks);
        SceneObject& grid = Pinned(chart, "grid" + std::to_string(tick), {0.5f, 0.5f}, {(left + right) / 2, y},
                                   {right - left, tick == 0 ? 3.0f : 1.0f});
        Fill(grid, tick == 0 ? Palette::ink : Palette::quiet).SetRaycastTarget(false);
        SceneObject& label = Pinned(chart, "tick" + std::to_string(tick), {0.5f, 0.5f}, {left - 44, y}, {80, 24});
        Label(label, "text", {}, std::to_string(static_cast<int>(MS_PER_TICK) * tick), 16, TextAnchor::MiddleRight,
              Palette::muted);
    }
    SceneObject& axis = Pinned(chart, "axis", {0.5f, 0.5f}, {left, BASELINE + DisplayResults::MAX_HEIGHT / 2},
                               {3, DisplayResults::MAX_HEIGHT});
    Fill(axis, Palette::ink).SetRaycastTarget(false);
    SceneObject& unit = Pinned(chart, "unit", {0.5f, 0.5f}, {left - 30, BASELINE + DisplayResults::MAX_HEIGHT + 36}, {120, 24});
    Label(unit, "text", {}, "ms", 18, TextAnchor::MiddleCenter, Palette::muted, true);
}

void Legend(SceneObject& chart) {
    const struct {
        const char* name;
        const char* text;
        engine::Color colour;
        float x;
    } keys[] = {{"presentKey", "Target present", PRESENT_COLOUR, -200}, {"absentKey", "Target absent", ABSENT_COLOUR, 40}};
    for (const auto& key : keys) {
        SceneObject& swatch = Pinned(chart, key.name, {0.5f, 0.5f}, {key.x + PLOT_SHIFT, BASELINE - 88}, {24, 24});
        Fill(swatch, key.colour, 4).SetRaycastTarget(false);
        SceneObject& text = Pinned(chart, std::string(key.name) + "Text", {0.5f, 0.5f},
                                   {key.x + PLOT_SHIFT + 108, BASELINE - 88}, {180, 28});
        Label(text, "text", {}, key.text, 20, TextAnchor::MiddleLeft, Palette::ink);
    }
}

}  // namespace

void BuildResultsPanel(SceneObject& canvas, SearchPatternController& model) {
    SceneObject& results = Screen(canvas, "resultPanel");
    // Clear of the settings button in the top-right corner.
    Fit(Label(results, "title", {0.12f, 0.88f, 0.88f, 0.98f}, "Mean response time by number of symbols", 34,
              TextAnchor::MiddleCenter, Palette::ink, true),
        20);
    SceneObject& chart = Pinned(results, "chart", {0.5f, 0.5f}, {0, 36}, {680, 460});
    ValueAxis(chart);
    auto& display = results.AddComponent<DisplayResults>();
    for (int i = 0; i < 4; ++i) {
        const float x = PLOT_SHIFT + GROUP_SPACING * (static_cast<float>(i) - 1.5f);
        display.tarPresentBars.emplace_back(&Bar(chart, "tarPresentBars" + std::to_string(i), x - BAR_WIDTH / 2 - 2, PRESENT_COLOUR));
        display.tarAbsentBars.emplace_back(&Bar(chart, "tarAbsentBars" + std::to_string(i), x + BAR_WIDTH / 2 + 2, ABSENT_COLOUR));
        SceneObject& size = Pinned(chart, "setSize" + std::to_string(SET_SIZES[i]), {0.5f, 0.5f}, {x, BASELINE - 20}, {120, 28});
        Label(size, "text", {}, std::to_string(SET_SIZES[i]), 22, TextAnchor::MiddleCenter, Palette::ink, true);
    }
    SceneObject& caption = Pinned(chart, "setSizeCaption", {0.5f, 0.5f}, {PLOT_SHIFT, BASELINE - 50}, {400, 28});
    Label(caption, "text", {}, "Number of symbols", 20, TextAnchor::MiddleCenter, Palette::muted);
    Legend(chart);
    // Clear of the bottom centre, where the upload's toast shows for a while.
    Orient(AddButton(results, "backToMenu", {}, "Back to the menu", ButtonStyle::Primary, OpenMenu).Object(),
           {0.7f, 0.02f, 0.98f, 0.12f}, {0.2f, 0.13f, 0.8f, 0.19f}, 4);
    AddUnsavedRunNote(results, {0.02f, 0.02f, 0.68f, 0.12f}, {0.05f, 0.02f, 0.95f, 0.12f});
    model.resultPanel = &results;
    results.SetActive(false);
}

}  // namespace game::scenes::search
