// The results chart of a Stroop run: the mean response time of each kind of trial as four bars,
// words that name their ink and words that do not, each with an upright and an upside-down bar,
// and the number of right answers. Drawing it asks the recorder for the run, which hands the run
// to the end-of-run pipeline.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "wire/StroopTest.h"

#include <array>
#include <utility>
#include <vector>

namespace game {

class DisplayStroopResults : public engine::Component {
public:
    static constexpr float MAX_HEIGHT = 310.0f;
    static constexpr float DIVISOR = 6.451613f;  // milliseconds per unit: 2000 ms is a full bar

    static engine::Ref<DisplayStroopResults> instance;

    // Entry 0: words that name their ink; entry 1: words that do not.
    std::array<engine::Ref<engine::SceneObject>, 2> rightSideUpBars;
    std::array<engine::Ref<engine::SceneObject>, 2> upsideDownBars;
    // Scene content: the screen the chart is on, and the line that counts the right answers.
    engine::Ref<engine::SceneObject> resultPanel;
    engine::Ref<engine::Text> correctText;

    // Runs the pipeline once, then draws the bars and opens the results screen.
    void DisplayResults();
    // The heights of the records of two groups: upright first, upside down second.
    std::pair<float, float> ReturnBarHeights(std::size_t first, std::size_t second) const;
    static float ReturnAvg(const std::vector<float>& values);

protected:
    void OnCreate() override { instance = this; }

private:
    float divisor = DIVISOR;
    std::vector<StroopTest> results;
    std::vector<std::vector<StroopTest>> sortedResults;

    void SortResults();
    void SetBar(engine::SceneObject* bar, float height, std::size_t first, std::size_t second, int wordOrder) const;
};

}  // namespace game
