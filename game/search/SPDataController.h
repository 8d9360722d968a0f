// The visual search recorder: a clock of summed frame times against which every response is
// timed, and the trial records of the run. When the results screen asks for the records of a
// default experiment's run, it hands the run to the end-of-run pipeline.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/search/SearchEnums.h"
#include "game/search/Test.h"

#include <string_view>
#include <vector>

namespace game {

class SPDataController : public engine::Component {
public:
    static engine::Ref<SPDataController> instance;

    // The clock's reading: a float, as the records hold it, of a sum kept in double precision, so
    // that hours in a scene do not round away each frame's addition.
    float ReturnTimePoint() const { return static_cast<float>(timer); }
    static float ReturnMilliseconds(float first, float second) { return (second - first) * 1000.0f; }
    void SaveTest(PatternType pat, bool hasTarget, bool playerResponse, float responseTime, int numTargets);
    // "M" is the simple default experiment; any other target the hard one.
    void SetDefaultType(std::string_view target);
    DefaultExperimentType DefaultType() const { return defaultExp; }
    // Runs the end-of-run pipeline first, once, when a default experiment is running.
    const std::vector<Test>& ReturnTests();
    void ClearTests() { tests.clear(); }

    // The end-of-run pipeline of a visual search run: run record, history entry from the first
    // trial, then both uploads.
    void SaveToAmazon();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<Test> tests;
    double timer = 0;
    DefaultExperimentType defaultExp = DefaultExperimentType::None;
    bool runSaved = false;
};

}  // namespace game
