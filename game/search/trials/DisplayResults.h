// The results chart of a visual search run: for each set size (4, 8, 16, 32) a bar of the mean
// response time of the trials with the target present and one of those with it absent. Opening
// the panel asks the recorder for the run, which hands a default experiment's run to the
// end-of-run pipeline.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "wire/Test.h"

#include <utility>
#include <vector>

namespace game {

class DisplayResults : public engine::Component {
public:
    static constexpr float MAX_HEIGHT = 310.0f;
    static constexpr float DIVISOR = 6.451613f;  // milliseconds per unit: 2000 ms is a full bar

    std::vector<engine::Ref<engine::SceneObject>> tarPresentBars;  // set sizes 4, 8, 16, 32
    std::vector<engine::Ref<engine::SceneObject>> tarAbsentBars;

    // The heights of a group of records: present first, absent second.
    std::pair<float, float> ReturnBarHeights(std::size_t group) const;
    static float ReturnAvg(const std::vector<float>& values);

protected:
    void OnEnable() override;

private:
    float divisor = DIVISOR;
    std::vector<Test> results;
    std::vector<std::vector<Test>> sortedResults;

    void SortResults();
    static void SetBar(engine::SceneObject& bar, float height, const std::vector<float>& times);
};

}  // namespace game
