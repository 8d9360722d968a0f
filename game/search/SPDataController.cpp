/*
 * Keeps the run's clock and trial records, and passes a finished default run on. Trials are
 * appended by SaveTest; the first ReturnTests call for a default experiment then builds the run
 * record and history entry and starts the upload.
 */
#include "game/search/SPDataController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/Fields.h"
#include "game/results/MyData.h"
#include "game/results/PersistentData.h"
#include "game/search/SearchPatternController.h"

namespace game {

engine::Ref<SPDataController> SPDataController::instance;

void SPDataController::OnCreate() { instance = this; }

// Game time, so the clock stops while the game is paused.
void SPDataController::OnFrame() { timer += engine::Engine::Current().Time().DeltaTime(); }

void SPDataController::SaveTest(PatternType pat, bool hasTarget, bool playerResponse, float responseTime,
                                int numTargets) {
    tests.push_back(Test{responseTime, pat, hasTarget, playerResponse, numTargets});
}

void SPDataController::SetDefaultType(std::string_view target) {
    defaultExp = target == "M" ? DefaultExperimentType::Simple : DefaultExperimentType::Hard;
}

// The results panel asks each time it is shown; a run is stored and uploaded only once.
const std::vector<Test>& SPDataController::ReturnTests() {
    // Self-designed experiments leave the type at None and are only returned, not stored. The flag
    // is set before the attempt, so a run that could not be stored is not tried again.
    if (defaultExp != DefaultExperimentType::None && !runSaved) {
        runSaved = true;
        SaveToAmazon();
    }
    return tests;
}

void SPDataController::SaveToAmazon() {
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Error("The visual search run was not stored: there is no results history (PersistentData).");
        return;
    }
    // The history entry below is filled from the first record, so at least one must exist.
    if (tests.empty()) {
        engine::Log::Error("The visual search run was not stored: it has no trial records.");
        return;
    }
    SearchPatternController* model = SearchPatternController::instance.Get();
    const std::string experiment = model ? model->experiment : SearchPatternController::GAME_IDENTIFIER;
    const std::string testType(engine::serial::EnumName(defaultExp));

    ExperimentData run;
    run.testType = testType;
    run.experiment = experiment;
    run.treatment = "0";
    // Each trial is written as its own JSON text, in the order it was played.
    for (const Test& test : tests) run.trials.push_back(engine::serial::EngineJson::Write(test));
    history->experimentPushData = std::move(run);

    const Test& first = tests.front();
    PatternSave& entry = history->currentPatternSave;
    entry.playerID = history->CheckID();
    entry.experiment = experiment;
    entry.treatment = "0";
    entry.testType = testType;
    entry.responseTime = first.responseTime;
    entry.pattern = std::string(engine::serial::EnumName(first.pattern));
    entry.hasTarget = first.hasTarget;
    entry.playerResponse = first.playerResponse;
    entry.numTargets = first.numTargets;
    history->AddPattern();

    // The upload comes after the run record and history entry are in place; without a hub both
    // remain stored locally.
    if (MyData* hub = MyData::myInstance.Get()) {
        hub->PushToAmazon();
    } else {
        engine::Log::Error("The visual search run was stored but not uploaded: there is no upload hub (MyData).");
    }
}

}  // namespace game
