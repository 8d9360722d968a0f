/*
 * Builds the menu's canvas from back to front: backdrop, main panel with heading, three experiment
 * buttons and a row for the two area buttons, which AddMenuBoards fills. The music and a further
 * canvas are added to the scene, outside the menu canvas. Each experiment button carries its own
 * copy of a scene name and opens it through the scene controller when there is one, otherwise
 * directly.
 */
#include "game/scenes/menu/MainMenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneController.h"
#include "game/audio/MenuMusic.h"
#include "game/scenes/kit/CorvelCanvasBuilder.h"
#include "game/scenes/menu/MenuBoards.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"

#include <string>

namespace game::scenes {

namespace {

void Open(const std::string& sceneName) {
    if (framework::SceneController* controller = framework::SceneController::instance.Get()) {
        controller->LoadSceneWithLoading(sceneName);
    } else {
        engine::Engine::Current().Scenes().LoadScene(sceneName);
    }
}

constexpr float PROFILE_ROW = 96;  // the settings button's row and its margin

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateRoot("menuCanvas");
    canvas.AddComponent<engine::Canvas>();
    Fill(Area(canvas, "background"), Palette::backdrop).SetRaycastTarget(false);
    engine::SceneObject& panel = Area(canvas, "mainPanel", {0.06f, 0, 0.94f, 1});
    panel.Transform().SetOffsetMin({0, 24});
    // The top edge drops 96 units: the profile buttons reach 16 + 64 = 80 down from the corner,
    // which leaves 16 clear.
    panel.Transform().SetOffsetMax({0, -PROFILE_ROW});
    engine::SceneObject& heading = Area(panel, "heading");
    // Portrait keeps the menu around the middle of the screen instead of stacked under its top.
    Orient(heading, {0, 0.8f, 1, 1}, {0, 0.7f, 1, 0.86f});
    Label(heading, "title", {0, 0.45f, 1, 1}, "mindlab", 52, engine::TextAnchor::MiddleCenter, Palette::ink, true);
    Fit(Label(heading, "subtitle", {0, 0, 1, 0.45f}, "Choose an experiment", 28, engine::TextAnchor::MiddleCenter,
              Palette::muted),
        18);
    const struct {
        const char* label;
        const char* scene;
    } experiments[] = {{"Visual search", "PatternRecognition"}, {"Stroop colours", "Stroop"}, {"Word pairs (IAT)", "IAT"}};
    for (int i = 0; i < 3; ++i) {
        // An own string for the click handler to capture by value, since the handler runs after
        // this function and its local table are gone.
        const std::string target = experiments[i].scene;
        // In landscape the tops are 0.76, 0.59 and 0.42 with a height of 0.14, so the gaps are
        // 0.03; the last button ends at 0.28, above the area row's 0.17.
        const float landscapeTop = 0.76f - 0.17f * static_cast<float>(i);
        const float portraitTop = 0.66f - 0.11f * static_cast<float>(i);
        engine::Button& button = AddButton(panel, "experiment" + std::to_string(i), {}, experiments[i].label,
                                           ButtonStyle::Primary, [target] { Open(target); });
        Orient(button.Object(), {0.2f, landscapeTop - 0.14f, 0.8f, landscapeTop},
               {0.05f, portraitTop - 0.09f, 0.95f, portraitTop});
    }
    engine::SceneObject& row = Area(panel, "areaButtons");
    Orient(row, {0.1f, 0.04f, 0.9f, 0.17f}, {0.05f, 0.22f, 0.95f, 0.3f});
    AddMenuBoards(canvas, panel, row);
    MenuMusic::AddTo(scene.CreateRoot("menuMusic"));
    AddCorvelCanvas(scene);
}

}  // namespace game::scenes
