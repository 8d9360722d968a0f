// The visual search recorder: the response clock against which every response is timed, and the
// trial records of the run. When the results screen opens on a default experiment's run, it hands
// the run to the end-of-run pipeline.
#pragma once

#include "engine/core/Ref.h"
#include "game/kit/ResponseClock.h"
#include "wire/SearchEnums.h"
#include "wire/Test.h"

#include <string_view>
#include <vector>

namespace game {

class SPDataController : public ResponseClock {
public:
    static engine::Ref<SPDataController> instance;

    void SaveTest(PatternType pat, bool hasTarget, bool playerResponse, float responseTime, int numTargets);
    // "M" is the simple default experiment; any other target the hard one.
    void SetDefaultType(std::string_view target);
    DefaultExperimentType DefaultType() const { return defaultExp; }
    const std::vector<Test>& ReturnTests() const { return tests; }
    // Runs the end-of-run pipeline, once, when a default experiment is running; a designed or
    // loaded experiment's run is only shown.
    void EndRun();
    void ClearTests() { tests.clear(); }

    // The end-of-run pipeline of a visual search run: run record, history entry from the first
    // trial, then both uploads.
    void SaveToAmazon();

protected:
    void OnCreate() override;

private:
    std::vector<Test> tests;
    DefaultExperimentType defaultExp = DefaultExperimentType::None;
    bool runSaved = false;
};

}  // namespace game
