/*
 * Collects the trial records while the test runs and, once the score is known, passes the run on
 * in a fixed order. SaveDScore fills D and the score fields of the current history entry, then
 * calls SaveToAmazon, which completes the entry, adds it to the history and starts the upload.
 * Without a PersistentData the chain stops after D is filled.
 */
#include "game/iat/IADataController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/EngineJson.h"
#include "game/iat/IAPatternController.h"
#include "game/results/MyData.h"
#include "game/results/PersistentData.h"
#include "game/results/ScoreText.h"

namespace game {

engine::Ref<IADataController> IADataController::instance;

// Game time, so the clock stops while the game is paused.
void IADataController::OnFrame() { timer += engine::Engine::Current().Time().DeltaTime(); }

void IADataController::SaveTest(float responseTime, bool isCorrect, Pattern pattern) {
    tests.push_back(IATest{responseTime, isCorrect, pattern});
}

void IADataController::SaveDScore(int gender, double dScore) {
    D.gender = gender;
    D.DScore = FormatScore(dScore);
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Error("The IAT run was not stored: there is no results history (PersistentData).");
        return;
    }
    history->currentIatSave.dScore = static_cast<float>(dScore);
    // The entry's testType carries the gender number as text, while the run record built in
    // SaveToAmazon has the fixed testType "0".
    history->currentIatSave.testType = std::to_string(gender);
    SaveToAmazon();
}

void IADataController::SaveToAmazon() {
    // Used below without a null check: SaveDScore, the one caller, returns early when there is no
    // history.
    PersistentData* history = PersistentData::instance.Get();
    IAPatternController* model = IAPatternController::instance.Get();
    // Without a controller the run still goes out, under the default identifier and with an empty
    // treatment.
    const std::string experiment = model ? model->experiment : IAPatternController::GAME_IDENTIFIER;
    const std::string treatment = model ? model->treatment : "";

    ExperimentData run;
    run.testType = "0";
    run.experiment = experiment;
    run.treatment = treatment;
    run.trials.push_back(D.ReturnJSON());
    history->experimentPushData = std::move(run);

    IatSave& entry = history->currentIatSave;
    entry.playerID = history->CheckID();
    entry.experiment = "IAT";
    entry.treatment = treatment;
    engine::Log::Info("About to push data to Amazon");
    // The entry must be complete by now. Adding it before looking for the hub keeps the run in the
    // history even when there is no upload.
    history->AddIat();

    if (MyData* hub = MyData::myInstance.Get()) {
        hub->PushToAmazon();
    } else {
        engine::Log::Error("The IAT run was stored but not uploaded: there is no upload hub (MyData).");
    }
}

}  // namespace game
