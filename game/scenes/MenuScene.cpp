/*
 * Builds simple screens from code: a menu, a loading text and a placeholder for an experiment.
 * Each starts from the same canvas and backdrop, and its buttons carry callbacks that look up the
 * framework's shared instances when pressed, not when the scene is built. Scene changes prefer the
 * scene controller and fall back to the engine's scene list.
 */
#include "game/scenes/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneController.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/SceneKit.h"

namespace game::scenes {

namespace {

engine::SceneObject& ScreenCanvas(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& canvas = scene.CreateRoot(name);
    canvas.AddComponent<engine::Canvas>();
    // The backdrop is no raycast target, so it does not take pointer hits itself.
    Fill(Area(canvas, "background"), Palette::backdrop).SetRaycastTarget(false);
    return canvas;
}

void Open(const std::string& sceneName) {
    if (framework::SceneController* controller = framework::SceneController::instance.Get()) {
        controller->LoadSceneWithLoading(sceneName);
    } else {
        engine::Engine::Current().Scenes().LoadScene(sceneName);
    }
}

// Takes a pointer to a StartUp method so that the three edit buttons share one null check; without
// a StartUp instance a press does nothing.
void Edit(void (framework::StartUp::*operation)()) {
    if (framework::StartUp* screen = framework::StartUp::instance.Get()) (screen->*operation)();
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    engine::SceneObject& canvas = ScreenCanvas(scene, "menuCanvas");
    engine::SceneObject& panel = Area(canvas, "mainPanel", {0.1f, 0.06f, 0.9f, 0.94f});
    Label(panel, "title", {0, 0.84f, 1, 1}, "Choose an experiment", 44, engine::TextAnchor::MiddleCenter,
          Palette::ink, true);
    const struct {
        const char* name;
        const char* label;
        const char* scene;
        // Lower edge of the button as a fraction of the panel; the upper edge is y + 0.13. The
        // first spans 0.66 to 0.79, below the title at 0.84, and the second ends at 0.63, leaving
        // a gap of 0.03.
        float y;
    } experiments[] = {{"patternButton", "Visual search", "PatternRecognition", 0.66f},
                       {"stroopButton", "Stroop colours", "Stroop", 0.5f},
                       {"iatButton", "Word pairs (IAT)", "IAT", 0.34f}};
    for (const auto& e : experiments) {
        // The callback outlives this loop and the local array, so it captures its own copy of the
        // name; a reference to e would dangle.
        const std::string target = e.scene;
        AddButton(panel, e.name, {0.2f, e.y, 0.8f, e.y + 0.13f}, e.label, ButtonStyle::Primary,
                  [target] { Open(target); });
    }
    AddButton(panel, "editClassButton", {0.0f, 0.06f, 0.32f, 0.18f}, "Portal code", ButtonStyle::Secondary,
              [] { Edit(&framework::StartUp::SettingsEditClass); });
    AddButton(panel, "editNicknameButton", {0.34f, 0.06f, 0.66f, 0.18f}, "Nickname", ButtonStyle::Secondary,
              [] { Edit(&framework::StartUp::SettingsEditPlayer); });
    AddButton(panel, "editGroupButton", {0.68f, 0.06f, 1.0f, 0.18f}, "Group", ButtonStyle::Secondary,
              [] { Edit(&framework::StartUp::SettingsEditSplit); });
}

void BuildLoadingScene(engine::Scene& scene) {
    // Only draws the text; nothing here starts a load or leaves the scene.
    engine::SceneObject& canvas = ScreenCanvas(scene, "loadingCanvas");
    Label(canvas, "loadingText", {0.1f, 0.4f, 0.9f, 0.6f}, "Loading…", 40, engine::TextAnchor::MiddleCenter,
          Palette::muted);
}

void BuildExperimentPlaceholder(engine::Scene& scene, const std::string& title) {
    engine::SceneObject& canvas = ScreenCanvas(scene, "experimentCanvas");
    Label(canvas, "title", {0.1f, 0.6f, 0.9f, 0.8f}, title, 44, engine::TextAnchor::MiddleCenter, Palette::ink, true);
    Label(canvas, "body", {0.1f, 0.45f, 0.9f, 0.6f}, "This experiment is on its way.", 28,
          engine::TextAnchor::MiddleCenter, Palette::muted);
    AddButton(canvas, "backToMenu", {0.35f, 0.2f, 0.65f, 0.32f}, "Back to the menu", ButtonStyle::Primary, [] {
        if (framework::SceneController* controller = framework::SceneController::instance.Get()) {
            // The controller chooses the destination here; only the fallback names the menu, by
            // its build-list index.
            controller->LoadLastScene();
        } else {
            engine::Engine::Current().Scenes().LoadScene(1);
        }
    });
}

}  // namespace game::scenes
