// The Stroop trial screen of the benchmarks: a test engine with a headless 1280x720 display (drawn
// in part, or every changed frame whole), the Stroop scene and the settings panel every scene's
// root canvas needs, started on a run's first word.
#pragma once

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "game/scenes/settings/SettingsPanelScreen.h"
#include "game/scenes/stroop/StroopScene.h"
#include "game/stroop/StroopPatternController.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

enum class Frames { InPart, Whole };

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

    explicit TrialScreen(Frames frames = Frames::InPart) {
        engine::DisplayOptions options;
        options.partialFrames = frames == Frames::InPart;
        options.width = 1280;
        options.height = 720;
        display = engine::Display::Create(engine.Get(), options);
        engine->Scenes().SetBuildList({{"Stroop", game::scenes::BuildStroopScene}});
        // The settings panel that the start-up scene makes: every scene's root canvas needs it.
        engine::Scene& boot = engine->Scenes().CreateScene("SettingsBoot");
        {
            engine::ConstructionScope scope(engine->Lifecycles());
            game::scenes::BuildSettingsPanel(boot);
        }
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

}  // namespace bench
