// The results screen of the Stroop experiment: the mean response time of words that name their
// own ink and of words that do not, each as an upright and an upside-down bar (the heights are set
// by DisplayStroopResults), a value axis from 0 to 2000 ms, a legend, each bar's mean written on
// it, the number of right answers, and the ways to run again or go back to the menu. Both buttons
// keep clear of the bottom centre, where the upload's toast shows for a while.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

SceneObject& Pin(SceneObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    SceneObject& object = parent.AddChild(name);
    engine::RectTransform& t = object.Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return object;
}

// A bar grows up from the baseline; its mean sits just above its top, as wide as the bar and its
// gap so that neighbouring means never touch, and its break mark shows when it is cut at 2000 ms.
SceneObject& Bar(SceneObject& chart, const std::string& name, float x, engine::Color colour) {
    SceneObject& bar = Pin(chart, name, {x, BASELINE}, {BAR_WIDTH, 0});
    bar.Transform().pivot = {0.5f, 0};
    Fill(bar, colour).SetRaycastTarget(false);
    SceneObject& mean = bar.AddChild("mean");
    engine::RectTransform& m = mean.Transform();
    m.SetAnchors({0.5f, 1}, {0.5f, 1});
    m.pivot = {0.5f, 0};
    m.anchoredPosition = {0, 4};
    m.sizeDelta = {BAR_WIDTH + BAR_GAP, 26};
    engine::Text& text = mean.AddComponent<engine::Text>();
    text.SetFontSize(17);
    text.style.bold = true;
    text.alignment = TextAnchor::LowerCenter;
    text.SetColor(Palette::ink);
    text.SetRaycastTarget(false);
    SceneObject& cut = bar.AddChild("break");
    engine::RectTransform& c = cut.Transform();
    c.SetAnchors({0.5f, 1}, {0.5f, 1});
    c.anchoredPosition = {0, -18};
    c.sizeDelta = {BAR_WIDTH + 12, 7};
    c.rotation = 12;
    Fill(cut, Palette::paper).SetRaycastTarget(false);
    cut.SetActive(false);
    return bar;
}

void ValueAxis(SceneObject& chart) {
    const int ticks = static_cast<int>(FULL_BAR_MS / MS_PER_TICK + 0.5f);
    for (int tick = 0; tick <= ticks; ++tick) {
        const float y = BASELINE + DisplayStroopResults::MAX_HEIGHT * static_cast<float>(tick) / static_cast<float>(ticks);
        SceneObject& grid = Pin(chart, "grid" + std::to_string(tick), {(AXIS_LEFT + AXIS_RIGHT) / 2, y},
                                {AXIS_RIGHT - AXIS_LEFT, tick == 0 ? 3.0f : 1.0f});
        Fill(grid, tick == 0 ? Palette::ink : Palette::quiet).SetRaycastTarget(false);
        SceneObject& label = Pin(chart, "tick" + std::to_string(tick), {AXIS_LEFT - 36, y}, {60, 24});
        Label(label, "text", {}, std::to_string(static_cast<int>(MS_PER_TICK) * tick), 17, TextAnchor::MiddleRight,
              Palette::ink);
    }
    SceneObject& axis = Pin(chart, "axis", {AXIS_LEFT, BASELINE + DisplayStroopResults::MAX_HEIGHT / 2},
                            {3, DisplayStroopResults::MAX_HEIGHT});
    Fill(axis, Palette::ink).SetRaycastTarget(false);
    SceneObject& unit = Pin(chart, "unit", {AXIS_LEFT + 60, BASELINE + DisplayStroopResults::MAX_HEIGHT + 36}, {240, 26});
    Label(unit, "text", {}, "Mean time (ms)", 17, TextAnchor::MiddleCenter, Palette::ink, true);
}

void Legend(SceneObject& chart) {
    const struct {
        const char* name;
        const char* text;
        engine::Color colour;
        float x;
    } keys[] = {{"uprightKey", "Upright word", UPRIGHT_COLOUR, -220}, {"upsideDownKey", "Upside-down word", UPSIDE_DOWN_COLOUR, 20}};
    for (const auto& key : keys) {
        SceneObject& swatch = Pin(chart, key.name, {key.x + PLOT_SHIFT, BASELINE - LEGEND_DROP}, {24, 24});
        Fill(swatch, key.colour, 4).SetRaycastTarget(false);
        SceneObject& text = Pin(chart, std::string(key.name) + "Text", {key.x + PLOT_SHIFT + 128, BASELINE - LEGEND_DROP}, {216, 28});
        Label(text, "text", {}, key.text, 20, TextAnchor::MiddleLeft, Palette::ink);
    }
}

void Chart(SceneObject& results, DisplayStroopResults& display) {
    SceneObject& holder = Area(results, "chartArea");
    Orient(holder, {0, 0.2f, 1, 0.895f}, {0, 0.36f, 1, 0.74f});
    SceneObject& chart = Pin(holder, "chart", {0, 0}, {700, 460});
    ValueAxis(chart);
    const char* groups[] = {"Word matches its ink", "Word and ink differ"};
    for (std::size_t pair = 0; pair < 2; ++pair) {
        const float x = PLOT_SHIFT + GROUP_SPACING * (static_cast<float>(pair) - 0.5f);
        const std::string index = std::to_string(pair);
        display.rightSideUpBars[pair] = &Bar(chart, "rightSideUpBars" + index, x - (BAR_WIDTH + BAR_GAP) / 2, UPRIGHT_COLOUR);
        display.upsideDownBars[pair] = &Bar(chart, "upsideDownBars" + index, x + (BAR_WIDTH + BAR_GAP) / 2, UPSIDE_DOWN_COLOUR);
        SceneObject& caption = Pin(chart, "group" + index, {x, BASELINE - 26}, {GROUP_SPACING - 16, 28});
        Fit(Label(caption, "text", {}, groups[pair], 20, TextAnchor::MiddleCenter, Palette::ink, true), 17).wrap = false;
    }
    Legend(chart);
}

}  // namespace

void BuildResultsPanel(SceneObject& canvas, DisplayStroopResults& display) {
    SceneObject& results = Area(canvas, "resultPanel");
    Fill(results, Palette::backdrop);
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
