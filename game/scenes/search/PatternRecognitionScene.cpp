#include "game/scenes/search/PatternRecognitionScene.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/kit/CorvelCanvasBuilder.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/menu/MenuBoards.h"
#include "game/scenes/search/SearchScreens.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"
#include "game/search/designer/SavedExperiment.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/PatternPosition.h"
#include "game/search/trials/SPDataController.h"
#include "game/search/trials/ShapePatternController.h"

namespace game::scenes {

using engine::SceneObject;
using engine::TextAnchor;

namespace search {

void OpenMenu() {
    if (framework::SceneController* controller = framework::SceneController::instance.Get()) {
        controller->LoadSceneWithLoading(MENU_SCENE);
    } else {
        engine::Engine::Current().Scenes().LoadScene(MENU_SCENE);
    }
}

}  // namespace search

namespace {

// What every spawned symbol has: the tag the trial controller clears by, a collider a little
// larger than the picture (the gap between symbols) and the placement on its first physics step.
void SymbolBase(SceneObject& root) {
    root.SetTag("Shape");
    root.Transform().sizeDelta = {search::SYMBOL_SIZE, search::SYMBOL_SIZE};
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<PatternPosition>();
}

void SavedEntry(SceneObject& root) {
    root.Transform().sizeDelta = {300, 96};
    Fill(root, Palette::paper, 12);
    root.AddComponent<engine::Button>();
    auto& entry = root.AddComponent<SavedExperiment>();
    entry.expName = &Fit(Label(root, "expName", {0.05f, 0.5f, 0.95f, 0.95f}, "", 24, TextAnchor::MiddleLeft,
                               Palette::ink, true), 16);
    entry.trialNum = &Label(root, "trialNum", {0.55f, 0.05f, 0.74f, 0.5f}, "", 22, TextAnchor::MiddleRight, Palette::ink, true);
    Label(root, "trialsCaption", {0.76f, 0.05f, 0.97f, 0.5f}, "trials", 18, TextAnchor::MiddleLeft, Palette::muted);
    SceneObject& alpha = Area(root, "alphaDisplay", {0.05f, 0.05f, 0.55f, 0.5f});
    entry.alphaDisplay = &alpha;
    entry.alphaTar = &Label(alpha, "alphaTar", {0, 0, 0.25f, 1}, "", 28, TextAnchor::MiddleLeft, Palette::ink, true);
    entry.alphaDis = &Fit(Label(alpha, "alphaDis", {0.3f, 0, 1, 1}, "", 24, TextAnchor::MiddleLeft, Palette::muted), 16);
    SceneObject& shapes = Area(root, "shapesDisplay", {0.05f, 0.05f, 0.55f, 0.5f});
    entry.shapesDisplay = &shapes;
    for (const auto& [name, x] : {std::pair{"target", 20.0f}, std::pair{"distractor", 72.0f}}) {
        SceneObject& preview = Pin(shapes, name, {0, 0.5f}, {x - 18, 0}, {36, 36});
        preview.Transform().pivot = {0, 0.5f};
        preview.AddComponent<engine::Image>().SetRaycastTarget(false);
        (std::string(name) == "target" ? entry.target : entry.distractor) = &preview.AddComponent<Shape>();
    }
}

}  // namespace

void RegisterPatternRecognitionTemplates(engine::ObjectTemplates& templates) {
    templates.Register(ALPHA_SYMBOL_TEMPLATE, [](SceneObject& root) {
        engine::Text& text = root.AddComponent<engine::Text>();
        text.SetFontSize(54);
        text.style.bold = true;
        text.alignment = TextAnchor::MiddleCenter;
        text.SetColor(Palette::ink);
        text.SetRaycastTarget(false);
        SymbolBase(root);
    });
    templates.Register(SHAPE_SYMBOL_TEMPLATE, [](SceneObject& root) {
        root.AddComponent<engine::Image>().SetRaycastTarget(false);
        root.AddComponent<Shape>();
        SymbolBase(root);
    });
    templates.Register(SAVED_ENTRY_TEMPLATE, SavedEntry);
}

void BuildPatternRecognitionScene(engine::Scene& scene) {
    RegisterPatternRecognitionTemplates(engine::Engine::Current().Templates());
    EnsureResultsHistory();
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Fill(canvas, Palette::backdrop).SetRaycastTarget(false);
    // On the root, so that the stage texts of every design screen are below the model.
    auto& model = canvas.AddComponent<SearchPatternController>();
    // A light teal behind the chosen colour or shape: every palette colour and the ink of the
    // shapes stay visible on it (the yellow swatch would vanish on a yellow highlight).
    model.buttonHighlightColour = Palette::artLight;
    SceneObject& controllers = canvas.AddChild("controllers");
    controllers.AddComponent<AlphaNumericPatternController>().alphaNumObject = ALPHA_SYMBOL_TEMPLATE;
    auto& shapes = controllers.AddComponent<ShapePatternController>();
    shapes.shapeObject = SHAPE_SYMBOL_TEMPLATE;
    search::BuildStartScreen(canvas);
    search::BuildDesignerScreens(canvas, model, shapes);
    search::BuildTrialPanel(canvas, model);
    search::BuildResultsPanel(canvas, model);
    // The recorder after the answer buttons: a key read in their every-frame step then sees the
    // clock as a tap, handled before every component's step, does, so both ways are timed alike.
    controllers.AddComponent<SPDataController>();
    AddCorvelCanvas(scene);
}

}  // namespace game::scenes
