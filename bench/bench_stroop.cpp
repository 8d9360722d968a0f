// The speed target of the Stroop trials: one frame of the trial screen (the word, six answer
// buttons, the feedback mark and the progress line) drawn headless at 1280x720, median at most
// 1 ms. The frames answer every 16th frame, so a new word, the tick or the cross and the fade are
// drawn as often as a quick student makes them; a finished run loads the scene again untimed.
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "game/scenes/stroop/StroopScene.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/StroopPatternController.h"
#include "game/stroop/StroopResponse.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_stroop_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
};

struct TrialScreen {
    BenchFolder folder;
    engine::testing::TestEngine engine{{1.0f / 60.0f, 7, folder.path.string()}};
    std::unique_ptr<engine::Display> display;

    TrialScreen() {
        engine::DisplayOptions options;
        options.width = 1280;
        options.height = 720;
        display = engine::Display::Create(engine.Get(), options);
        engine->Scenes().SetBuildList({{"Stroop", game::scenes::BuildStroopScene}});
        Start();
    }

    // A fresh run, on its first word.
    void Start() {
        engine->Scenes().LoadScene("Stroop");
        engine.StepFrames(2);
        // As the start button does: the instructions go, the first word comes.
        for (engine::SceneObject* object : engine->Scenes().AllObjects())
            if (object->Name() == "instructionPanel") object->SetActive(false);
        game::StroopPatternController::instance->SpawnExperiment();
        engine.StepFrames(2);
    }

    bool RunOver() const { return game::StroopPatternController::instance->RunOver(); }
};

void BM_StroopTrialFrame1280x720(benchmark::State& state) {
    TrialScreen screen;
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 16 == 0) game::StroopResponse::instance->DetermineResponse(frame / 16 % 6);
        screen.engine.Step();
        if (screen.RunOver()) {
            state.PauseTiming();
            screen.Start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StroopTrialFrame1280x720)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
