/*
 * Collects the answers of a search run and hands the run to RunStore when it belongs to a default
 * experiment. SaveTest appends one record per call, and SetDefaultType marks the run as a default
 * one. EndRun does nothing while that type is None, and otherwise stores the run through
 * SaveToAmazon a single time, guarded by runSaved.
 */
#include "game/search/trials/SPDataController.h"

#include "engine/serial/Fields.h"
#include "game/kit/RunStore.h"
#include "game/search/SearchPatternController.h"

namespace game {

engine::Ref<SPDataController> SPDataController::instance;

void SPDataController::OnCreate() { instance = this; }

void SPDataController::SaveTest(PatternType pat, bool hasTarget, bool playerResponse, float responseTime,
                                int numTargets) {
    // Test takes its values in another order than the parameters: response time first, then the
    // pattern.
    tests.push_back(Test{responseTime, pat, hasTarget, playerResponse, numTargets});
}

void SPDataController::SetDefaultType(std::string_view target) {
    // Any target other than "M" makes the run Hard, an empty one included.
    defaultExp = target == "M" ? DefaultExperimentType::Simple : DefaultExperimentType::Hard;
}

// The results panel ends the run each time it is shown; a run is stored and uploaded only once.
void SPDataController::EndRun() {
    if (defaultExp == DefaultExperimentType::None || runSaved) return;
    runSaved = true;
    SaveToAmazon();
}

void SPDataController::SaveToAmazon() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    const std::string experiment = model ? model->experiment : SearchPatternController::GAME_IDENTIFIER;
    const std::string testType(engine::serial::EnumName(defaultExp));
    const std::string treatment = "0";
    // The strings are copied into the run, so moving it below leaves the locals intact for the
    // callback.
    ExperimentData run{testType, experiment, treatment, RunStore::TrialsAsJson(tests)};
    // The callback captures locals by reference, so it must run before this method returns.
    RunStore::StoreRun("visual search", std::move(run), &PersistentData::currentPatternSave, &PersistentData::AddPattern,
                       [&](PatternSave& entry) {
                           // The entry's own fields describe the first trial only; the JSON is
                           // made from all of them.
                           const Test& first = tests.front();
                           entry.experiment = experiment;
                           entry.treatment = treatment;
                           entry.testType = testType;
                           entry.responseTime = first.responseTime;
                           entry.pattern = std::string(engine::serial::EnumName(first.pattern));
                           entry.hasTarget = first.hasTarget;
                           entry.playerResponse = first.playerResponse;
                           entry.numTargets = first.numTargets;
                       });
}

}  // namespace game
