// An IAT scene for tests: the controller with its word lists (every word says its list, so a test
// can tell where a word came from), the instruction and trial panels with their texts, the error
// mark, the recorder, the results screen with its 19 markers, and the results history. The engine
// runs on a fixed frame time and a seed, with its data folder in a temporary folder.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IADataController.h"
#include "game/iat/IAPatternController.h"
#include "game/results/PersistentData.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace iattest {

inline std::vector<std::string> Words(const std::string& list) {
    std::vector<std::string> words;
    for (int i = 0; i < 8; ++i) words.push_back(list + std::to_string(i));
    return words;
}

class IatScene {
public:
    explicit IatScene(std::uint64_t seed = 1, float frameTime = 1.0f / 64.0f)
        : engine({frameTime, seed, temp.Path().string()}) {
        history = &engine.CreateObject("persistentData").AddComponent<game::PersistentData>();
        canvas = &engine.CreateObject("Canvas");
        panel2 = &canvas->AddChild("panel2");
        answers = &panel2->AddChild("answers");
        panel = &panel2->AddChild("panel");
        panel->SetActive(false);
        engine::SceneObject& mark = panel2->AddChild("errorMark");
        resultsPanel = &canvas->AddChild("resultsPanel");
        resultsPanel->SetActive(false);
        engine::ConstructionScope scope(engine->Lifecycles());
        engine::SceneObject& controllers = canvas->AddChild("controllers");
        controller = &controllers.AddComponent<game::IAPatternController>();
        recorder = &controllers.AddComponent<game::IADataController>();
        results = &controllers.AddComponent<game::DisplayIAResults>();
        controller->male = Words("male");
        controller->female = Words("female");
        controller->science = Words("science");
        controller->liberalArts = Words("art");
        controller->maleNames = Words("maleName");
        controller->femaleNames = Words("femaleName");
        controller->career = Words("career");
        controller->family = Words("family");
        controller->word = &Text(*panel2, "word");
        controller->testInstructions1 = &Text(*panel, "testInstructions1");
        controller->testInstructions2 = &Text(*panel, "testInstructions2");
        controller->testInstructions3 = &Text(*panel, "testInstructions3");
        controller->testInstructions4 = &Text(*panel, "testInstructions4");
        controller->cornerInstruct = &Text(*panel2, "cornerInstruct");
        controller->cornerInstruct2 = &Text(*panel2, "cornerInstruct2");
        controller->cornerInstruct3 = &Text(*answers, "cornerInstruct3");
        controller->cornerInstruct4 = &Text(*answers, "cornerInstruct4");
        controller->button = answers;
        controller->image = &mark.AddComponent<engine::Image>();
        controller->panel = panel;
        controller->panel2 = panel2;
        for (int i = 0; i < game::DisplayIAResults::MARKERS; ++i)
            results->lines.emplace_back(&resultsPanel->AddChild("lines" + std::to_string(i)));
        results->word = &Text(*resultsPanel, "word");
        results->resultsPanel = resultsPanel;
    }

    // The ready button of the instruction panel.
    void Ready() {
        panel->SetActive(false);
        answers->SetActive(true);
        controller->SpawnExperiment();
        engine.Step();
    }
    // Presses the right side (or first the wrong one), after some frames.
    void Answer(int frames = 3, bool wrongFirst = false) {
        engine.StepFrames(frames);
        // A word drawn twice in a row is drawn again on the next frame.
        while (!controller->wordGenerated) engine.Step();
        const bool left = controller->CorrectSideIsLeft();
        if (wrongFirst) controller->PlayerResponse(!left);
        controller->PlayerResponse(left);
        engine.Step();
    }
    // From the first spawn through every part to the results.
    void RunWholeTest() {
        controller->SpawnExperiment();
        for (int part = 1; part <= 7; ++part) {
            Ready();
            for (int trial = 0; trial < 15; ++trial) Answer(2 + trial % 4);
        }
    }
    std::string TextOf(const engine::Ref<engine::Text>& text) const { return text ? text->Content() : ""; }

    support::TempDir temp;
    engine::testing::TestEngine engine;
    game::PersistentData* history = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* panel2 = nullptr;
    engine::SceneObject* answers = nullptr;
    engine::SceneObject* resultsPanel = nullptr;
    game::IAPatternController* controller = nullptr;
    game::IADataController* recorder = nullptr;
    game::DisplayIAResults* results = nullptr;

private:
    static engine::Text& Text(engine::SceneObject& parent, const std::string& name) {
        return parent.AddChild(name).AddComponent<engine::Text>();
    }
};

}  // namespace iattest
