// The clock and record keeper of the implicit association test: a clock of summed frame times
// against which every answer is timed, one record per recorded trial, and the test's final
// result. Storing the D score ends the run: it fills the history entry and hands the run to the
// end-of-run pipeline.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/iat/IAFinalResult.h"
#include "game/iat/IATest.h"

#include <vector>

namespace game {

class IADataController : public engine::Component {
public:
    static engine::Ref<IADataController> instance;

    std::vector<IATest> tests;
    IAFinalResult D;

    // The clock's reading: a float, as the records hold it, of a sum kept in double precision, so
    // that hours in a scene do not round away each frame's addition.
    float ReturnTimePoint() const { return static_cast<float>(timer); }
    static float ReturnMilliseconds(float first, float second) { return (second - first) * 1000.0f; }
    void ClearTests() { tests.clear(); }
    std::vector<IATest>& ReturnTests() { return tests; }
    void SaveTest(float responseTime, bool isCorrect, Pattern pattern);
    // The score as text ("0.00"), the history entry's score and gender, then the pipeline.
    void SaveDScore(int gender, double dScore);

protected:
    void OnCreate() override { instance = this; }
    void OnFrame() override;

private:
    double timer = 0;

    // The end-of-run pipeline of an IAT run: the run record whose one trial is the final result,
    // the history entry, then both uploads.
    void SaveToAmazon();
};

}  // namespace game
