// A visual search scene for tests: a canvas-sized root with the trial panel, the spawn marker and
// the experiment panel, the model, the recorder and both trial controllers, and the two symbol
// templates. The engine runs on a fixed frame time and a seed, with its data folder in a
// temporary folder.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestEngine.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/PatternPosition.h"
#include "game/search/trials/SPDataController.h"
#include "game/search/trials/ShapePatternController.h"
#include "tests/support/TempDir.h"

#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace searchtest {

// Both templates take this size, so letters and shapes fill the same 40 by 40 rectangle and a test
// can treat a symbol of either kind alike.
inline constexpr engine::Vec2 SYMBOL_SIZE{40, 40};

// The raw pointers are views into the object tree that the engine member holds, so they are good
// only while the fixture lives. Tests drive the scene through StartAlpha or StartShapes, or call
// the model and the recorder directly.
class SearchScene {
public:
    // A frame of 1/64 second has an exact binary value, so frame times add up without rounding: 64
    // frames make exactly 1 second.
    explicit SearchScene(std::uint64_t seed = 1, float frameTime = 1.0f / 64.0f)
        : engine({frameTime, seed, temp.Path().string()}) {
        RegisterTemplates();
        canvas = &engine.CreateObject("Canvas");
        canvas->Transform().Stretch();
        gamePanel = &canvas->AddChild("gamePanel");
        gamePanel->Transform().Stretch();
        engine::SceneObject& spawn = canvas->AddChild("spawn");
        spawn.SetTag("Spawn");
        spawn.Transform().anchoredPosition = {0, -300};
        engine::SceneObject& area = canvas->AddChild("experimentPanel");
        area.SetTag("ExperimentPanel");
        resultPanel = &canvas->AddChild("resultPanel");
        // The panel starts hidden, which lets a test add components and bars to it first and then
        // trigger them by activating it.
        resultPanel->SetActive(false);
        image = &canvas->AddChild("image");

        engine::SceneObject& controllers = canvas->AddChild("controllers");
        {
            // The scope spans the adding of all four components and the model's three assignments,
            // so the model has its panels and image before the scope closes. Keep new wiring
            // inside these braces.
            engine::ConstructionScope scope(engine->Lifecycles());
            model = &controllers.AddComponent<game::SearchPatternController>();
            model->gamePanel = gamePanel;
            model->resultPanel = resultPanel;
            model->image = image;
            recorder = &controllers.AddComponent<game::SPDataController>();
            alpha = &controllers.AddComponent<game::AlphaNumericPatternController>();
            shapes = &controllers.AddComponent<game::ShapePatternController>();
        }
    }

    // The symbols of the current trial, in spawn order.
    std::vector<engine::SceneObject*> Symbols() const {
        // Both templates tag their root "Shape", so one search finds letters and shapes alike.
        // Objects already marked for destruction can still turn up in it, and counting them would
        // mix an earlier trial into the current one.
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* object : engine.Get().Scenes().FindAllWithTag("Shape"))
            if (!object->IsBeingDestroyed()) found.push_back(object);
        return found;
    }

    // A new model, as a fresh load of the scene makes: it reads the saved-experiments file.
    void ReloadModel() {
        // The earlier model stays on its own object; only the fixture's pointer moves to the new
        // one. The recorder and the trial controllers are not rebuilt, and the panels are assigned
        // after the component is added, with no construction scope around them.
        engine::SceneObject& object = canvas->AddChild("reloadedModel");
        model = &object.AddComponent<game::SearchPatternController>();
        model->gamePanel = gamePanel;
        model->resultPanel = resultPanel;
        model->image = image;
    }

    // Target, distractors and trial count are all in place before InitExperiment runs, so keep
    // that call last. The count goes straight into the model, with no designer screen involved.
    void StartAlpha(const std::string& target, const std::string& distractors, int trials) {
        alpha->SetTarget(target);
        alpha->SetDistractors(distractors);
        model->numTrials = trials;
        alpha->InitExperiment();
    }

    // This follows the same order as StartAlpha, but the shape controller's last step is
    // InitDistractors, and it too must come after the four setters and the trial count.
    void StartShapes(game::Shapes targetShape, engine::Color targetColour, game::Shapes distractorShape,
                     engine::Color distractorColour, int trials) {
        shapes->SetTargetShape(targetShape);
        shapes->SetTargetColour(targetColour);
        shapes->SetDistractorShape(distractorShape);
        shapes->SetDistractorColour(distractorColour);
        model->numTrials = trials;
        shapes->InitDistractors();
    }

    // This must stay declared above the engine: members are built in declaration order, and the
    // engine's initializer reads this folder's path. Destruction runs in reverse, so the folder
    // also outlives the engine that uses it.
    support::TempDir temp;
    // Being mutable lets the const Symbols() search the engine's scenes.
    mutable engine::testing::TestEngine engine;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* gamePanel = nullptr;
    engine::SceneObject* resultPanel = nullptr;
    engine::SceneObject* image = nullptr;
    game::SearchPatternController* model = nullptr;
    game::SPDataController* recorder = nullptr;
    game::AlphaNumericPatternController* alpha = nullptr;
    game::ShapePatternController* shapes = nullptr;

private:
    // The "Shape" tag set in each builder is what Symbols() searches for; a new template without
    // it would give symbols that the tests cannot see.
    void RegisterTemplates() {
        engine->Templates().Register("AlphaSymbol", [](engine::SceneObject& root) {
            root.SetTag("Shape");
            root.Transform().sizeDelta = SYMBOL_SIZE;
            root.AddComponent<engine::Text>();
            root.AddComponent<engine::BoxCollider>();
            root.AddComponent<game::PatternPosition>();
        });
        engine->Templates().Register("ShapeSymbol", [](engine::SceneObject& root) {
            root.SetTag("Shape");
            root.Transform().sizeDelta = SYMBOL_SIZE;
            root.AddComponent<game::Shape>();
            root.AddComponent<engine::BoxCollider>();
            root.AddComponent<game::PatternPosition>();
        });
    }
};

}  // namespace searchtest
