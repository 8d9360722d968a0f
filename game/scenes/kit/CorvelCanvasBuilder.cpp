#include "game/scenes/kit/CorvelCanvasBuilder.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "framework/kit/CorvelCanvas.h"
#include "game/audio/GameSounds.h"
#include "game/scenes/kit/SceneKit.h"

#include <cmath>
#include <numbers>

namespace game::scenes {

namespace {

// Over the scene's canvases (0 and 1), under the settings panel (2), so that the open panel
// covers the button it was opened with.
constexpr int CORVEL_CANVAS_ORDER = 1;
constexpr int GEAR_TEETH = 8;

std::vector<engine::Vec2> GearOutline() {
    std::vector<engine::Vec2> points;
    const float outer = 0.5f, inner = 0.38f;
    const float step = 2 * std::numbers::pi_v<float> / GEAR_TEETH;
    // Each tooth: two points on the outer circle, then two at the root between teeth.
    for (int tooth = 0; tooth < GEAR_TEETH; ++tooth) {
        const float centre = step * static_cast<float>(tooth);
        for (auto [angle, radius] : {std::pair{centre - step * 0.18f, outer}, std::pair{centre + step * 0.18f, outer},
                                     std::pair{centre + step * 0.32f, inner}, std::pair{centre + step * 0.68f, inner}}) {
            points.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
        }
    }
    return points;
}

}  // namespace

void DrawGear(engine::SceneObject& object) {
    engine::Image& face = Fill(object, Palette::paper);
    face.shape = engine::ImageShape::Ellipse;
    face.preserveAspect = true;
    Shadow(object, 10, 3, 0.2f);
    engine::SceneObject& gear = Area(object, "gear", {0.2f, 0.2f, 0.8f, 0.8f});
    engine::Image& teeth = Fill(gear, Palette::primary);
    teeth.shape = engine::ImageShape::Polygon;
    teeth.polygon = GearOutline();
    teeth.preserveAspect = true;
    teeth.SetRaycastTarget(false);
    engine::Image& hole = Fill(Area(gear, "hole", {0.34f, 0.34f, 0.66f, 0.66f}), Palette::paper);
    hole.shape = engine::ImageShape::Ellipse;
    hole.preserveAspect = true;
    hole.SetRaycastTarget(false);
}

engine::SceneObject& AddCorvelCanvas(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateRoot("corvelCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = CORVEL_CANVAS_ORDER;
    auto& root = canvas.AddComponent<framework::CorvelCanvas>();
    // The top-right corner: the screens keep their back buttons in the top-left one.
    root.settingsLandscapeX = {0.9f, 0.98f};
    root.settingsLandscapeY = {0.86f, 0.98f};
    root.settingsPortraitX = {0.78f, 0.96f};
    root.settingsPortraitY = {0.925f, 0.985f};
    // The main panel only holds the settings button: it takes no presses of its own, so the
    // scene's canvases below get every press outside the button.
    engine::SceneObject& mainPanel = Area(canvas, "mainPanel");
    engine::SceneObject& area = Area(mainPanel, "settingsRect");
    area.Transform().SetAnchors({root.settingsLandscapeX.x, root.settingsLandscapeY.x},
                                {root.settingsLandscapeX.y, root.settingsLandscapeY.y});
    engine::SceneObject& button = area.AddChild("settingsButton");
    engine::RectTransform& t = button.Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.sizeDelta = {SETTINGS_BUTTON_SIZE, SETTINGS_BUTTON_SIZE};
    DrawGear(button);
    // Trial symbols are placed where no collider is, so none is ever hidden under the button.
    button.AddComponent<engine::BoxCollider>().size = {SETTINGS_BUTTON_SIZE + 16, SETTINGS_BUTTON_SIZE + 16};
    engine::Ref<framework::CorvelCanvas> owner(root);
    button.AddComponent<engine::Button>().onClick.Subscribe([owner] {
        GameSounds::PlayClick();
        if (framework::CorvelCanvas* corvel = owner.Get()) corvel->ShowSettings();
    });
    return canvas;
}

}  // namespace game::scenes
