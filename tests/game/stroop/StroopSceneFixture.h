// The "Stroop" scene for tests, built by the game's own scene builder in a test engine with a fixed
// frame time and a seed, its data folder in a temporary folder. Trials are driven through the
// components the scene wires up: the start, the answers and the waits between them.
#pragma once

#include "engine/testing/TestEngine.h"
#include "game/scenes/stroop/StroopScene.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopPatternController.h"
#include "game/stroop/StroopResponse.h"
#include "tests/game/scenes/SettingsPanelForTests.h"
#include "tests/support/TempDir.h"

#include <string>

namespace stroopfixture {

inline constexpr float FRAME = 1.0f / 64.0f;

class StroopScene {
public:
    explicit StroopScene(std::uint64_t seed = 1) : engine({FRAME, seed, temp.Path().string()}) {
        engine->Scenes().SetBuildList({{"Stroop", game::scenes::BuildStroopScene}});
        fixture::AddSettingsPanel(engine.Get());
        Load();
    }

    // Loads the scene (again) and waits for its first frames.
    void Load() {
        engine->Scenes().LoadScene("Stroop");
        engine.StepFrames(2);
    }

    game::StroopPatternController& Controller() { return *game::StroopPatternController::instance.Get(); }
    game::StroopResponse& Response() { return *game::StroopResponse::instance.Get(); }
    game::StroopDataController& Recorder() { return *game::StroopDataController::instance.Get(); }
    game::DisplayStroopResults& Display() { return *game::DisplayStroopResults::instance.Get(); }
    const std::vector<game::StroopTest>& Records() { return Recorder().ReturnTests(); }

    // The answer of the current trial that the task counts as right (or one that it counts wrong).
    int Answer(bool right) {
        game::StroopPatternController& c = Controller();
        int named = 0;
        while (std::string(game::ColourName(static_cast<game::ExperimentColours>(named))) != c.randomColorText) ++named;
        const int correct = c.isWord ? named : static_cast<int>(c.rand);
        return right ? correct : (correct + 1) % game::COLOUR_COUNT;
    }

    // Answers the current trial after waiting the given frames, then waits for the next word.
    void AnswerAfter(int frames, bool right = true) {
        engine.StepFrames(frames);
        Response().DetermineResponse(Answer(right));
        engine.StepSeconds(0.25f);
    }

    bool ResultsShown() {
        game::DisplayStroopResults& d = Display();
        return d.resultPanel && d.resultPanel->ActiveInHierarchy();
    }

    support::TempDir temp;
    engine::testing::TestEngine engine;
};

}  // namespace stroopfixture
