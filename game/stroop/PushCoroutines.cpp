/*
 * Packs a finished Stroop run for storage. The trials come from the recorder and the conditions
 * from the trial controller; every trial goes into the run data as JSON, while the history entry
 * takes its trial values from the first one alone. If either source is missing, an error is logged
 * and nothing is stored.
 */
#include "game/stroop/PushCoroutines.h"

#include "engine/core/Log.h"
#include "engine/serial/Fields.h"
#include "game/kit/RunStore.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopPatternController.h"

namespace game {

engine::Ref<PushCoroutines> PushCoroutines::instance;

void PushCoroutines::SaveToAmazon() {
    StroopDataController* recorder = StroopDataController::instance.Get();
    StroopPatternController* controller = StroopPatternController::instance.Get();
    if (!recorder || !controller) {
        engine::Log::Error("The Stroop run was not stored: the recorder or the trial controller is missing.");
        return;
    }
    const std::vector<StroopTest>& tests = recorder->ReturnTests();
    // The type drawn by the call that ended the run, as the class server has always received it.
    const std::string testType(engine::serial::EnumName(controller->randTest));
    ExperimentData run{testType, controller->experiment, controller->treatment, RunStore::TrialsAsJson(tests)};
    // The callback captures local variables by reference, so it may only be called before this
    // function returns.
    RunStore::StoreRun("Stroop", std::move(run), &PersistentData::currentStroopSave, &PersistentData::AddStroop,
                       [&](StroopSave& entry) {
                           // Needs at least one recorded trial, since front() on an empty vector
                           // is undefined.
                           const StroopTest& first = tests.front();
                           entry.experiment = controller->experiment;
                           entry.treatment = controller->treatment;
                           entry.testType = testType;
                           entry.responseTime = first.responseTime;
                           entry.isWord = first.isWord;
                           entry.wordOrder = first.wordOrder;
                           entry.match = first.match;
                           entry.correct = first.correct;
                       });
}

}  // namespace game
