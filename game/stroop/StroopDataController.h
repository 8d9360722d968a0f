// The Stroop recorder: a clock of summed frame times against which every answer is timed, and the
// trial records of the run. When the results screen asks for the records, it hands the run to the
// end-of-run pipeline.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stroop/StroopTest.h"

#include <vector>

namespace game {

class StroopDataController : public engine::Component {
public:
    static engine::Ref<StroopDataController> instance;

    // The clock's reading: a float, as the records hold it, of a sum kept in double precision, so
    // that hours in a scene do not round away each frame's addition.
    float ReturnTimePoint() const { return static_cast<float>(timer); }
    static float ReturnMilliseconds(float first, float second) { return (second - first) * 1000.0f; }
    // Appends a record; the time is kept rounded to two decimals, half to even.
    void SaveTest(int isCorrect, float responseTime, bool isWord, int wordOrder, int match, TestType testType);
    // Runs the end-of-run pipeline, then hands out the records.
    const std::vector<StroopTest>& ReturnTests();
    void ClearTests() { tests.clear(); }
    // The records so far, without running the pipeline.
    const std::vector<StroopTest>& Records() const { return tests; }

    // responseTime rounded to two decimals in double precision, a tie going to the even digit.
    static float RoundToHundredths(float milliseconds);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<StroopTest> tests;
    double timer = 0;
};

}  // namespace game
