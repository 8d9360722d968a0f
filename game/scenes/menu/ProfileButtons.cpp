/*
 * Puts three buttons on a canvas of their own and routes each press to one edit operation of the
 * start-up screen.
 */
#include "game/scenes/menu/ProfileButtons.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

namespace {

// Looks the start-up screen up at the press, not when the button is built, so it may appear later;
// with none there the press does nothing.
std::function<void()> Edit(void (framework::StartUp::*operation)()) {
    return [operation] {
        if (framework::StartUp* screen = framework::StartUp::instance.Get()) (screen->*operation)();
    };
}

}  // namespace

void AddProfileButtons(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateRoot("profileCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 1;
    // A fixed-size row in the top-right corner: the same touch targets in both orientations.
    engine::SceneObject& row = canvas.AddChild("profileButtons");
    engine::RectTransform& t = row.Transform();
    t.SetAnchors({1, 1}, {1, 1});
    t.pivot = {1, 1};
    t.anchoredPosition = {-16, -16};
    // Of the 560 units each button takes 0.32, about 179, with gaps of 0.02, about 11.
    t.sizeDelta = {560, 64};
    AddButton(row, "editClassButton", {0.0f, 0, 0.32f, 1}, "Class code", ButtonStyle::Secondary,
              Edit(&framework::StartUp::SettingsEditClass));
    AddButton(row, "editNicknameButton", {0.34f, 0, 0.66f, 1}, "Nickname", ButtonStyle::Secondary,
              Edit(&framework::StartUp::SettingsEditPlayer));
    AddButton(row, "editGroupButton", {0.68f, 0, 1, 1}, "Group", ButtonStyle::Secondary,
              Edit(&framework::StartUp::SettingsEditSplit));
}

}  // namespace game::scenes
