/*
 * Runs a visual search trial by trial. Spawning clears the old symbols, draws whether a target is
 * present, places the new ones and stamps the start time; answering turns that stamp into a
 * response time, records it, and either spawns again or opens the results. The fields set while
 * spawning describe the trial on screen, so an answer has to be recorded before the next spawn
 * overwrites them. Subclasses supply the template, the symbol names and the look of targets and
 * distractors through the virtual hooks.
 */
#include "game/search/trials/SearchTrialController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/SPDataController.h"

namespace game {

namespace {

float RecorderTime() {
    SPDataController* recorder = SPDataController::instance.Get();
    return recorder ? recorder->ReturnTimePoint() : 0.0f;
}

}  // namespace

void SearchTrialController::UseGamePanel() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (model && model->gamePanel) parent = model->gamePanel;
}

void SearchTrialController::SpawnExperiment() {
    engine::Engine& engine = GetEngine();
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) {
        engine::Log::Error("A search trial cannot start: there is no SearchPatternController.");
        return;
    }
    if (engine::SceneObject* marker = engine.Scenes().FindWithTag("Spawn")) spawnPosition = marker->Transform().WorldPosition();
    hasTarget = engine.Random().Range(0, 2) == 1;
    // The last trial's symbols go at the end of this frame, before the new ones are placed.
    for (engine::SceneObject* old : engine.Scenes().FindAllWithTag("Shape")) engine::Destroy(old);
    // curTrialNum still counts the trials already spawned, so the first trial asks for index 0.
    numObjects = model->ReturnNumObjects(curTrialNum);
    for (int i = 0; i < numObjects; ++i) {
        engine::SceneObject* symbol = engine.Templates().Instantiate(TemplateName(), parent.Get());
        if (!symbol) return;
        symbol->Transform().SetWorldPosition(spawnPosition);
        symbol->Transform().rotation = 0;
        symbol->SetName(SymbolPrefix() + std::to_string(i));
        // Symbol 0 is the only target, and it replaces a distractor: 12 objects are 1 target and
        // 11 distractors, or 12 distractors.
        if (hasTarget && i == 0) {
            ShowTarget(*symbol);
        } else {
            ShowDistractor(*symbol);
        }
    }
    if (curTrialNum == 0) auditRun = engine.Audit().BeginRun("visual search");
    ++curTrialNum;
    // Stamped after the symbols are placed, so the time spent building them does not count towards
    // the response.
    spawnTime = RecorderTime();
    engine.Audit().StimulusShown();
}

void SearchTrialController::PlayerResponse(bool response) {
    const float milliseconds = SPDataController::ReturnMilliseconds(spawnTime, RecorderTime());
    Answered(milliseconds);
    if (SPDataController* recorder = SPDataController::instance.Get())
        recorder->SaveTest(Kind(), hasTarget, response, milliseconds, numObjects);
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    // Spawning already raised curTrialNum, so it now equals the trials shown: with numTrials at
    // 20, the 20th answer compares 20 < 20 and ends the run.
    if (curTrialNum < model->numTrials) {
        SpawnExperiment();
        return;
    }
    auditRun.End();
    if (model->resultPanel) model->resultPanel->SetActive(true);
    if (model->image) model->image->SetActive(false);
}

}  // namespace game
