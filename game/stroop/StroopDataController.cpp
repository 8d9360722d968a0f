/*
 * Keeps the Stroop trial records in the order they were answered and passes the end of the run on
 * to PushCoroutines, which reads them back through ReturnTests, so they must not be cleared before
 * EndRun.
 */
#include "game/stroop/StroopDataController.h"

#include "engine/core/Log.h"
#include "game/stroop/PushCoroutines.h"

#include <cmath>

namespace game {

engine::Ref<StroopDataController> StroopDataController::instance;

void StroopDataController::OnCreate() { instance = this; }

// nearbyint follows the default rounding mode, round to nearest with ties to even.
float StroopDataController::RoundToHundredths(float milliseconds) {
    // 512.346 becomes 51234.6, rounds to 51235 and is stored as 512.35; the tie 0.125 becomes 12.5
    // and goes to the even 12, giving 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(milliseconds) * 100.0) / 100.0);
}

void StroopDataController::SaveTest(int isCorrect, float responseTime, bool isWord, int wordOrder, int match,
                                    TestType testType) {
    tests.push_back(StroopTest{RoundToHundredths(responseTime), isWord, wordOrder, match, isCorrect, testType});
}

void StroopDataController::EndRun() {
    if (PushCoroutines* pipeline = PushCoroutines::instance.Get()) {
        pipeline->SaveToAmazon();
    } else {
        engine::Log::Error("The Stroop run was not stored: there is no end-of-run pipeline (PushCoroutines).");
    }
    engine::Log::Info("saving stroop");
}

}  // namespace game
