// The clock and record keeper of the implicit association test: the response clock against which
// every answer is timed, one record per recorded trial, and the test's final
// result. Storing the D score ends the run: it fills the history entry and hands the run to the
// end-of-run pipeline.
#pragma once

#include "engine/core/Ref.h"
#include "game/kit/ResponseClock.h"
#include "wire/IAFinalResult.h"
#include "wire/IATest.h"
#include "wire/IatTrialsRecord.h"

#include <vector>

namespace game {

class IADataController : public ResponseClock {
public:
    static engine::Ref<IADataController> instance;

    std::vector<IATest> tests;
    IAFinalResult D;
    // The same trials with what the teacher's trial record adds (part, word, category, side), their
    // times as recorded: the results screen adds its penalty to tests only.
    std::vector<IatTrialsRecord::Trial> trials;

    void ClearTests() { tests.clear(); }
    std::vector<IATest>& ReturnTests() { return tests; }
    void SaveTest(float responseTime, bool isCorrect, Pattern pattern);
    // A recorded trial: its record in tests and its full form in trials.
    void SaveTrial(const IatTrialsRecord::Trial& trial);
    // The score as text ("0.00"), the history entry's score and gender, then the pipeline.
    void SaveDScore(int gender, double dScore);

protected:
    void OnCreate() override { instance = this; }

private:
    // The end-of-run pipeline of an IAT run: the run record whose one trial is the final result,
    // the history entry, then both uploads and the trial record.
    void SaveToAmazon(float dScore);
};

}  // namespace game
