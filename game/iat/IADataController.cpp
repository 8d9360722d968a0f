/*
 * Keeps each recorded trial in two lists and turns the final score into a stored run. SaveTrial
 * feeds the lists while the test goes on; SaveDScore then fills D, builds the run record from it
 * and hands that to the run store. The trial list goes out last, and only when the run was stored.
 */
#include "game/iat/IADataController.h"

#include "engine/core/Log.h"
#include "game/iat/IAPatternController.h"
#include "game/iat/IatTrialsUpload.h"
#include "game/kit/RunStore.h"
#include "game/ui/ScoreText.h"

namespace game {

engine::Ref<IADataController> IADataController::instance;

void IADataController::SaveTest(float responseTime, bool isCorrect, Pattern pattern) {
    tests.push_back(IATest{responseTime, isCorrect, pattern});
}

void IADataController::SaveTrial(const IatTrialsRecord::Trial& trial) {
    // The sense flips here: a trial says whether it had an error, a test record whether it was
    // correct.
    SaveTest(trial.time, !trial.error, trial.pattern);
    trials.push_back(trial);
}

void IADataController::SaveDScore(int gender, double dScore) {
    D.gender = gender;
    D.DScore = FormatScore(dScore);
    SaveToAmazon(static_cast<float>(dScore));
}

// The score and the gender go into the entry with the rest of it, so a run that cannot be stored
// leaves the entry as it was.
void IADataController::SaveToAmazon(float dScore) {
    IAPatternController* model = IAPatternController::instance.Get();
    const std::string experiment = model ? model->experiment : IAPatternController::GAME_IDENTIFIER;
    const std::string treatment = model ? model->treatment : "";
    ExperimentData run{"0", experiment, treatment, {D.ReturnJSON()}};
    // The callback reads these locals by reference, so it may only run before StoreRun returns.
    const bool stored = RunStore::StoreRun("IAT", std::move(run), &PersistentData::currentIatSave, &PersistentData::AddIat,
                       [&](IatSave& entry) {
                           entry.dScore = dScore;
                           entry.testType = std::to_string(D.gender);
                           entry.experiment = "IAT";
                           entry.treatment = treatment;
                           engine::Log::Info("About to push data to Amazon");
                       });
    if (stored) IatTrialsUpload::Send(trials, model ? model->typeofIAT : TypeOfIAT::science, D);
}

}  // namespace game
