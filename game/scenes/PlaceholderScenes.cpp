/*
 * Builds the loading screen as one canvas with a star, a caption and a tip line. ScreenCanvas adds
 * the backdrop first, so that what comes later is drawn over it. The star, the caption and the tip
 * line each carry a framework component on their own object, so the builder only lays things out
 * and keeps no pointer to them.
 */
#include "game/scenes/PlaceholderScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/kit/LoadingAnimation.h"
#include "framework/kit/NowLoadingAnim.h"
#include "framework/kit/TipController.h"
#include "game/scenes/kit/CorvelCanvasBuilder.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

namespace {

engine::SceneObject& ScreenCanvas(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& canvas = scene.CreateRoot(name);
    canvas.AddComponent<engine::Canvas>();
    Fill(Area(canvas, "background"), Palette::backdrop).SetRaycastTarget(false);
    return canvas;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    engine::SceneObject& canvas = ScreenCanvas(scene, "loadingCanvas");
    engine::SceneObject& spinner = Area(canvas, "loadingImage", {0.5f, 0.62f, 0.5f, 0.62f});
    // Both anchors are the same point, so sizeDelta is the whole size of the star, 72 by 72 units,
    // whatever the size of the canvas.
    spinner.Transform().sizeDelta = {72, 72};
    engine::Image& star = Fill(spinner, Palette::primary);
    star.shape = engine::ImageShape::Polygon;
    // Four tips on the edges of the unit square alternate with four inner corners, each 0.12 from
    // the centre on both axes. The points must stay in order around the outline, or its edges
    // would cross.
    star.polygon = {{0.5f, 1}, {0.62f, 0.62f}, {1, 0.5f}, {0.62f, 0.38f}, {0.5f, 0}, {0.38f, 0.38f}, {0, 0.5f}, {0.38f, 0.62f}};
    star.preserveAspect = true;
    star.SetRaycastTarget(false);
    spinner.AddComponent<framework::LoadingAnimation>();
    Label(canvas, "loadingText", {0.1f, 0.44f, 0.9f, 0.54f}, "Now Loading.", 40, engine::TextAnchor::MiddleCenter,
          Palette::muted)
        .Object()
        .AddComponent<framework::NowLoadingAnim>();
    engine::Text& tip = Fit(Label(canvas, "tipText", {0.1f, 0.2f, 0.9f, 0.36f}, "", 22, engine::TextAnchor::MiddleCenter,
                                  Palette::ink),
                            15);
    tip.Object().AddComponent<framework::TipController>().tips = {
        "Tip: in visual search, answer as soon as you are sure the target is there or not.",
        "Tip: in Stroop colours, look at the ink, not at the word.",
        "Tip: in word pairs, keep one finger over each answer button.",
        "Tip: your nickname and portal code are in the settings, behind the gear button.",
        "Tip: turn the sound down in the settings if you play in class.",
    };
}

}  // namespace game::scenes
