#include "game/search/trials/DisplayResults.h"

#include "game/search/trials/SPDataController.h"
#include "game/ui/LabelText.h"
#include "game/ui/ScoreText.h"

namespace game {

namespace {

constexpr int GROUP_SIZES[] = {4, 8, 16, 32};

std::vector<float> TimesOf(const std::vector<Test>& group, bool present) {
    std::vector<float> times;
    for (const Test& test : group)
        if (test.hasTarget == present) times.push_back(test.responseTime);
    return times;
}

float HeightOf(const std::vector<float>& times, float divisor) {
    if (times.empty()) return 0;
    const float height = DisplayResults::ReturnAvg(times) / divisor;
    return height > DisplayResults::MAX_HEIGHT ? DisplayResults::MAX_HEIGHT : height;
}

}  // namespace

float DisplayResults::ReturnAvg(const std::vector<float>& values) {
    float sum = 0;
    for (float value : values) sum += value;
    return sum / static_cast<float>(values.size());
}

void DisplayResults::OnEnable() {
    divisor = DIVISOR;
    SPDataController* recorder = SPDataController::instance.Get();
    if (recorder) recorder->EndRun();
    results = recorder ? recorder->ReturnTests() : std::vector<Test>{};
    SortResults();
    for (std::size_t i = 0; i < tarAbsentBars.size(); ++i) {
        const std::vector<Test> none;
        const std::vector<Test>& group = i < sortedResults.size() ? sortedResults[i] : none;
        const std::vector<float> present = TimesOf(group, true);
        const std::vector<float> absent = TimesOf(group, false);
        if (i < tarPresentBars.size() && tarPresentBars[i]) SetBar(*tarPresentBars[i], HeightOf(present, divisor), present);
        if (tarAbsentBars[i]) SetBar(*tarAbsentBars[i], HeightOf(absent, divisor), absent);
    }
}

// The groups are made anew each time, so a panel shown again draws the records it has now.
void DisplayResults::SortResults() {
    sortedResults.clear();
    std::vector<std::vector<Test>> groups(std::size(GROUP_SIZES));
    for (const Test& test : results)
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (test.numTargets == GROUP_SIZES[g]) groups[g].push_back(test);
    for (auto& group : groups) sortedResults.push_back(std::move(group));
}

std::pair<float, float> DisplayResults::ReturnBarHeights(std::size_t group) const {
    if (group >= sortedResults.size()) return {0, 0};
    return {HeightOf(TimesOf(sortedResults[group], true), divisor), HeightOf(TimesOf(sortedResults[group], false), divisor)};
}

// Only the height changes; a text below the bar shows its mean in milliseconds, and a bar cut
// at the axis's end shows its break mark ("cutMark"), so that it does not read as exactly 2000 ms.
void DisplayResults::SetBar(engine::SceneObject& bar, float height, const std::vector<float>& times) {
    bar.Transform().sizeDelta.y = height;
    const bool cut = !times.empty() && ReturnAvg(times) / DIVISOR > MAX_HEIGHT;
    for (engine::SceneObject* child : bar.Children()) {
        if (child->Name() == "mean") SetLabelText(*child, times.empty() ? "" : FormatScore(ReturnAvg(times)));
        if (child->Name() == "cutMark") child->SetActive(cut);
    }
}

}  // namespace game
