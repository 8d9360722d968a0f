/*
 * Turns the recorder's records into a run record and a history entry, then asks the hub to upload.
 * The run record holds each trial as its own JSON string, while the entry holds the first trial's
 * answer under the run's labels. Both are filled before PushToAmazon is called. A missing
 * component or an empty run returns before the history is touched.
 */
#include "game/stroop/PushCoroutines.h"

#include "engine/core/Log.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/Fields.h"
#include "game/results/MyData.h"
#include "game/results/PersistentData.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopPatternController.h"

namespace game {

engine::Ref<PushCoroutines> PushCoroutines::instance;

void PushCoroutines::SaveToAmazon() {
    PersistentData* history = PersistentData::instance.Get();
    StroopDataController* recorder = StroopDataController::instance.Get();
    StroopPatternController* controller = StroopPatternController::instance.Get();
    if (!history || !recorder || !controller) {
        engine::Log::Error("The Stroop run was not stored: the results history, the recorder or the trial "
                           "controller is missing.");
        return;
    }
    // The recorder hands out the records once the pipeline has run, so read them directly.
    const std::vector<StroopTest>& tests = recorder->Records();
    // The history entry below calls front(), which needs at least one record.
    if (tests.empty()) {
        engine::Log::Error("The Stroop run was not stored: it has no trial records.");
        return;
    }
    // The type drawn by the call that ended the run, as the class server has always received it.
    const std::string testType(engine::serial::EnumName(controller->randTest));

    ExperimentData run;
    // SpawnExperiment draws randTest before it checks the trial count, so this need not be the
    // last trial's kind; each trial's own kind is in its JSON.
    run.testType = testType;
    run.experiment = controller->experiment;
    run.treatment = controller->treatment;
    for (const StroopTest& test : tests) run.trials.push_back(engine::serial::EngineJson::Write(test));
    history->experimentPushData = std::move(run);

    const StroopTest& first = tests.front();
    StroopSave& entry = history->currentStroopSave;
    entry.playerID = history->CheckID();
    entry.experiment = controller->experiment;
    entry.treatment = controller->treatment;
    entry.testType = testType;
    entry.responseTime = first.responseTime;
    entry.isWord = first.isWord;
    entry.wordOrder = first.wordOrder;
    entry.match = first.match;
    entry.correct = first.correct;
    history->AddStroop();

    // The history has the run by now, so a missing hub costs only the upload.
    if (MyData* hub = MyData::myInstance.Get()) {
        hub->PushToAmazon();
    } else {
        engine::Log::Error("The Stroop run was stored but not uploaded: there is no upload hub (MyData).");
    }
}

}  // namespace game
