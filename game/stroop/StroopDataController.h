// The Stroop recorder: the response clock against which every answer is timed, and the trial
// records of the run. When the results screen opens, it hands the run to the end-of-run pipeline.
#pragma once

#include "engine/core/Ref.h"
#include "game/kit/ResponseClock.h"
#include "wire/StroopTest.h"

#include <vector>

namespace game {

class StroopDataController : public ResponseClock {
public:
    static engine::Ref<StroopDataController> instance;

    // Appends a record; the time is kept rounded to two decimals, half to even.
    void SaveTest(int isCorrect, float responseTime, bool isWord, int wordOrder, int match, TestType testType);
    const std::vector<StroopTest>& ReturnTests() const { return tests; }
    void ClearTests() { tests.clear(); }
    // Runs the end-of-run pipeline (PushCoroutines), in either task, each time it is called.
    void EndRun();

    // responseTime rounded to two decimals in double precision, a tie going to the even digit.
    static float RoundToHundredths(float milliseconds);

protected:
    void OnCreate() override;

private:
    std::vector<StroopTest> tests;
};

}  // namespace game
