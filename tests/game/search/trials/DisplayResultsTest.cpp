/*
 * Checks the results chart: recorded trials become bar heights and mean labels once the panel is
 * activated, and a default run is also stored in the history. Each test records its trials first
 * and then shows the panel, because the chart does its work on activation. Bars are read directly
 * after that, without an engine step.
 */
#include "game/search/trials/DisplayResults.h"

#include "engine/store/PreferenceStore.h"
#include "game/results/PersistentData.h"
#include "tests/game/search/SearchSceneFixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Index 0 to 3 in both lists stands for the set sizes 4, 8, 16 and 32. The scene owns the bars,
// and these vectors only point at them.
struct Chart {
    searchtest::SearchScene scene;
    engine::SceneObject* panel = nullptr;
    std::vector<engine::SceneObject*> present;
    std::vector<engine::SceneObject*> absent;

    Chart() {
        panel = scene.resultPanel;
        // The chart's bar lists are filled before the scope closes, and the panel is still
        // inactive, so nothing is drawn until Show().
        engine::ConstructionScope scope(scene.engine->Lifecycles());
        auto& chart = panel->AddComponent<DisplayResults>();
        for (int i = 0; i < 4; ++i) {
            for (auto* list : {&present, &absent}) {
                engine::SceneObject& bar = panel->AddChild((list == &present ? "present" : "absent") + std::to_string(i));
                // The starting height of 1 is deliberate: an expected height of 0 then proves that
                // the chart wrote to the bar, and the width of 30 must come through unchanged.
                bar.Transform().sizeDelta = {30, 1};
                bar.AddChild("mean").AddComponent<engine::Text>();
                bar.AddChild("cutMark");
                list->push_back(&bar);
            }
            chart.tarPresentBars.emplace_back(present.back());
            chart.tarAbsentBars.emplace_back(absent.back());
        }
    }

    void Show() { panel->SetActive(true); }
    static float Height(const engine::SceneObject* bar) { return bar->Transform().sizeDelta.y; }
    static std::string Mean(const engine::SceneObject* bar) {
        return bar->FindChild("mean")->GetComponent<engine::Text>()->Content();
    }
};

TEST(DisplayResults, BarsShowTheMeanOfEachSetSizeAndPresence) {
    Chart chart;
    auto* recorder = chart.scene.recorder;
    // These two trials differ in their second flag and both count: 800 and 1200 average to 1000,
    // which is drawn 155 high.
    recorder->SaveTest(PatternType::Alphanumeric, true, true, 800, 4);
    recorder->SaveTest(PatternType::Alphanumeric, true, false, 1200, 4);
    recorder->SaveTest(PatternType::Alphanumeric, false, false, 2500, 8);
    recorder->SaveTest(PatternType::Alphanumeric, false, true, 0.125f, 16);
    recorder->SaveTest(PatternType::Alphanumeric, true, true, 99999, 6);  // no bar of its own
    chart.Show();
    EXPECT_NEAR(Chart::Height(chart.present[0]), 155.0f, 0.01f) << "a mean of 1000 ms";
    EXPECT_EQ(Chart::Mean(chart.present[0]), "1000.00");
    EXPECT_EQ(Chart::Height(chart.absent[0]), 0.0f) << "no target-absent trial of 4";
    EXPECT_EQ(Chart::Mean(chart.absent[0]), "");
    // At 155 units per 1000 ms, a mean of 2500 would reach 387.5. The height is held at 310, the
    // value for 2000 ms.
    EXPECT_EQ(Chart::Height(chart.absent[1]), 310.0f) << "2000 ms or more fills the bar";
    EXPECT_TRUE(chart.absent[1]->FindChild("cutMark")->ActiveSelf()) << "and the cut bar shows its break";
    EXPECT_FALSE(chart.present[0]->FindChild("cutMark")->ActiveSelf()) << "a bar that fits shows none";
    // The only target-present trial near this size was the one of 6, so a height of 0 shows that
    // it was not moved into the bar for 8.
    EXPECT_EQ(Chart::Height(chart.present[1]), 0.0f);
    // The value 0.125 is exact in binary and lies halfway between two labels. It must round up to
    // 0.13, whereas rounding halves to even would give 0.12.
    EXPECT_EQ(Chart::Mean(chart.absent[2]), "0.13");
    EXPECT_EQ(Chart::Height(chart.present[3]), 0.0f);
    EXPECT_EQ(Chart::Height(chart.absent[3]), 0.0f);
    EXPECT_EQ(chart.present[0]->Transform().sizeDelta.x, 30.0f) << "the width is the scene's";
}

TEST(DisplayResults, ShowingTheChartAgainStoresADefaultRunOnlyOnce) {
    Chart chart;
    auto& history = chart.scene.engine.CreateObject("persistentData").AddComponent<PersistentData>();
    // Setting a default type is what makes this run one that the chart stores.
    chart.scene.recorder->SetDefaultType("M");
    chart.scene.recorder->SaveTest(PatternType::Alphanumeric, true, true, 640, 4);
    chart.Show();
    // Hiding and showing the panel runs the chart a second time over the same trials. The history
    // must still hold one entry, and the bar must still be drawn.
    chart.panel->SetActive(false);
    chart.Show();
    EXPECT_EQ(history.patternWrapper.myList.size(), 1u);
    EXPECT_NEAR(Chart::Height(chart.present[0]), 640 / DisplayResults::DIVISOR, 0.001f);
}

TEST(DisplayResults, ADesignedRunIsDrawnAndNotStored) {
    Chart chart;
    // The history object is present here too, so the missing "Pattern" key is due to the run
    // having no default type and not to the lack of a place to store it.
    chart.scene.engine.CreateObject("persistentData").AddComponent<PersistentData>();
    chart.scene.recorder->SaveTest(PatternType::Shapes, false, false, 1290, 32);
    chart.Show();
    // The last bar belongs to set size 32: 1290 ms times 155 per 1000 gives 199.95.
    EXPECT_NEAR(Chart::Height(chart.absent[3]), 199.95f, 0.01f);
    EXPECT_FALSE(chart.scene.engine->Prefs().HasKey("Pattern"));
}

}  // namespace
