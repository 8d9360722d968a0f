/*
 * Turns a finished Stroop run into four bars and a count of right answers. DisplayResults first
 * has the recorder hand over the run, then copies the trials, sorts them by test type, and splits
 * each pair of types by word order into an upright and an upside-down mean. Sorting has to come
 * before the bars, because heights and labels both look up sortedResults by position in
 * GROUP_TYPES.
 */
#include "game/stroop/DisplayStroopResults.h"

#include "engine/core/Log.h"
#include "game/stroop/StroopDataController.h"
#include "game/ui/LabelText.h"
#include "game/ui/ScoreText.h"

#include <string>

namespace game {

engine::Ref<DisplayStroopResults> DisplayStroopResults::instance;

namespace {

// The groups in the order the bars read them: each pair is upright first, then upside down.
constexpr TestType GROUP_TYPES[] = {TestType::MatchesRSU, TestType::MatchesUSD, TestType::NotMatchRSU,
                                    TestType::NotMatchUSD};

float HeightOf(const std::vector<float>& times, float divisor) {
    if (times.empty()) return 0;
    // A mean of 1000 ms gives a height of 155; 2500 ms would give 387.5 and is cut to 310.
    const float height = DisplayStroopResults::ReturnAvg(times) / divisor;
    return height > DisplayStroopResults::MAX_HEIGHT ? DisplayStroopResults::MAX_HEIGHT : height;
}

}  // namespace

// The list must not be empty, since 0 / 0 gives NaN; HeightOf and SetBar both test for that before
// they call.
float DisplayStroopResults::ReturnAvg(const std::vector<float>& values) {
    float sum = 0;
    for (float value : values) sum += value;
    return sum / static_cast<float>(values.size());
}

void DisplayStroopResults::DisplayResults() {
    divisor = DIVISOR;
    StroopDataController* recorder = StroopDataController::instance.Get();
    if (!recorder) {
        engine::Log::Error("The Stroop results cannot be drawn: there is no StroopDataController.");
        return;
    }
    recorder->EndRun();
    results = recorder->ReturnTests();
    SortResults();
    for (std::size_t pair = 0; pair < 2; ++pair) {
        // Pair 0 reads groups 0 and 1, the words that name their ink; pair 1 reads groups 2 and 3,
        // the words that do not.
        const auto [upright, upsideDown] = ReturnBarHeights(2 * pair, 2 * pair + 1);
        SetBar(rightSideUpBars[pair].Get(), upright, 2 * pair, 2 * pair + 1, 1);
        SetBar(upsideDownBars[pair].Get(), upsideDown, 2 * pair, 2 * pair + 1, 0);
    }
    int right = 0;
    // Adding up correct counts the right answers only as long as it is 1 for right and 0 for
    // wrong.
    for (const StroopTest& test : results) right += test.correct;
    if (correctText)
        correctText->SetText(std::to_string(right) + " of " + std::to_string(results.size()) + " right");
    if (resultPanel) resultPanel->SetActive(true);
}

void DisplayStroopResults::SortResults() {
    std::vector<std::vector<StroopTest>> groups(std::size(GROUP_TYPES));
    for (const StroopTest& test : results)
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (test.testType == GROUP_TYPES[g]) groups[g].push_back(test);
    // Empty groups are added too, so each group's index stays its position in GROUP_TYPES.
    for (auto& group : groups) sortedResults.push_back(std::move(group));
}

std::pair<float, float> DisplayStroopResults::ReturnBarHeights(std::size_t first, std::size_t second) const {
    std::vector<float> upright;
    std::vector<float> upsideDown;
    for (std::size_t g : {first, second}) {
        if (g >= sortedResults.size()) continue;
        // A trial's own wordOrder picks the bar, not the group it came from: 1 is upright, any
        // other value upside down.
        for (const StroopTest& test : sortedResults[g])
            (test.wordOrder == 1 ? upright : upsideDown).push_back(test.responseTime);
    }
    return {HeightOf(upright, divisor), HeightOf(upsideDown, divisor)};
}

// Only the height changes; the bar's "mean" child shows the mean in milliseconds, and its
// "break" child marks a bar cut at the top of the axis.
void DisplayStroopResults::SetBar(engine::SceneObject* bar, float height, std::size_t first, std::size_t second,
                                  int wordOrder) const {
    if (!bar) return;
    bar->Transform().sizeDelta.y = height;
    std::vector<float> times;
    for (std::size_t g : {first, second})
        for (const StroopTest& test : sortedResults[g])
            if (test.wordOrder == wordOrder) times.push_back(test.responseTime);
    for (engine::SceneObject* child : bar->Children()) {
        // The label takes the mean from the times rather than from the height, so a bar cut at 310
        // still shows its full 2500 ms. With no times the label is blank.
        if (child->Name() == "mean") SetLabelText(*child, times.empty() ? "" : FormatScore(ReturnAvg(times)));
        // HeightOf cuts to exactly MAX_HEIGHT, so the comparison has to include equality.
        if (child->Name() == "break") child->SetActive(height >= MAX_HEIGHT);
    }
}

}  // namespace game
