/*
 * Builds a question that starts hidden and a corner button that reveals it. The two share only the
 * dialog object: the corner button activates it, and both answers deactivate it, after which
 * "Stop" also calls onStop. The dialog must exist before the corner button is made.
 */
#include "game/scenes/kit/StopRunDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/kit/OverlayPause.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

engine::SceneObject& AddStopRunDialog(engine::SceneObject& canvas, std::function<void()> onStop) {
    engine::SceneObject& dialog = Area(canvas, "stopDialog");
    // The dimmed backdrop takes every press that misses the card.
    Fill(dialog, engine::Color{0, 0, 0, 0.45f});
    dialog.AddComponent<framework::OverlayPause>();
    engine::SceneObject& card = Area(dialog, "card");
    Orient(card, {0.3f, 0.32f, 0.7f, 0.68f}, {0.08f, 0.38f, 0.92f, 0.62f});
    Fill(card, Palette::paper, 20);
    Shadow(card, 16, 4, 0.25f);
    Fit(Label(card, "question", {0.06f, 0.66f, 0.94f, 0.9f}, STOP_RUN_QUESTION, 28, engine::TextAnchor::MiddleCenter,
              Palette::ink, true),
        17);
    Fit(Label(card, "detail", {0.06f, 0.42f, 0.94f, 0.64f}, STOP_RUN_DETAIL, 22, engine::TextAnchor::MiddleCenter,
              Palette::muted),
        17);
    // A Ref and not a plain reference, because the handlers outlive this call and test it before
    // use.
    engine::Ref<engine::SceneObject> shown(&dialog);
    engine::Button& keepGoing = AddButton(card, "keepGoing", {0.52f, 0.08f, 0.94f, 0.34f}, "Keep going", ButtonStyle::Primary, [shown] {
        if (shown) shown->SetActive(false);
    });
    // Escape backs out of the question, Return takes its primary: both keep the run going.
    PressOnKey(keepGoing, engine::Key::Escape);
    PressOnKey(keepGoing, engine::Key::Return);
    AddButton(card, "stopRun", {0.06f, 0.08f, 0.48f, 0.34f}, "Stop", ButtonStyle::Secondary, [shown, onStop] {
        // Hidden first, so the game runs again whatever the way out does next.
        if (shown) shown->SetActive(false);
        if (onStop) onStop();
    });
    dialog.SetActive(false);
    return dialog;
}

engine::SceneObject& AddStopButton(engine::SceneObject& screen, const std::string& name, engine::SceneObject& dialog) {
    engine::Ref<engine::SceneObject> target(&dialog);
    engine::Button& button = AddButton(screen, name, {}, "Stop", ButtonStyle::Secondary, [target] {
        if (!target) return;
        target->SetActive(true);
    });
    // With its empty box AddButton stretches the button over the whole screen; these lines turn
    // that into 120 by 56, 16 units in from the top-left corner.
    engine::RectTransform& t = button.Object().Transform();
    t.SetAnchors({0, 1}, {0, 1});
    t.pivot = {0, 1};
    t.anchoredPosition = {16, -16};
    t.sizeDelta = {120, 56};
    // "Keep going" listens to Escape too. While the dialog is open its backdrop covers this
    // button's centre, so the shortcut's reach test fails here and the key is left to the dialog.
    PressOnKey(button, engine::Key::Escape);
    return button.Object();
}

}  // namespace game::scenes
