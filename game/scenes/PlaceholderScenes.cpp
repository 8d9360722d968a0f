#include "game/scenes/PlaceholderScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/kit/CorvelCanvasBuilder.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

namespace {

constexpr int MENU_SCENE_INDEX = 1;

engine::SceneObject& ScreenCanvas(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& canvas = scene.CreateRoot(name);
    canvas.AddComponent<engine::Canvas>();
    Fill(Area(canvas, "background"), Palette::backdrop).SetRaycastTarget(false);
    return canvas;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    engine::SceneObject& canvas = ScreenCanvas(scene, "loadingCanvas");
    Label(canvas, "loadingText", {0.1f, 0.4f, 0.9f, 0.6f}, "Loading…", 40, engine::TextAnchor::MiddleCenter,
          Palette::muted);
}

void BuildExperimentPlaceholder(engine::Scene& scene, const std::string& title) {
    engine::SceneObject& canvas = ScreenCanvas(scene, "experimentCanvas");
    Label(canvas, "title", {0.1f, 0.6f, 0.9f, 0.8f}, title, 44, engine::TextAnchor::MiddleCenter, Palette::ink, true);
    Label(canvas, "body", {0.1f, 0.45f, 0.9f, 0.6f}, "This experiment is on its way.", 28,
          engine::TextAnchor::MiddleCenter, Palette::muted);
    AddButton(canvas, "backToMenu", {0.35f, 0.2f, 0.65f, 0.32f}, "Back to the menu", ButtonStyle::Primary,
              [] { engine::Engine::Current().Scenes().LoadScene(MENU_SCENE_INDEX); });
    AddCorvelCanvas(scene);
}

}  // namespace game::scenes
