/*
 * Ties a modal question's visibility to the game's time scale: OpenDialog stops time and shows the
 * object, and both buttons go through Close, which hides it and lets time run again. The builder
 * leaves the dialog hidden, so it should be opened through OpenDialog; activating the object alone
 * would leave time running.
 */
#include "game/scenes/kit/ConfirmDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

namespace {

void Close(engine::SceneObject& dialog) {
    dialog.SetActive(false);
    // Sets the scale to 1, not to the value it had before the dialog opened.
    engine::Engine::Current().Time().SetTimeScale(1);
}

}  // namespace

void OpenDialog(engine::SceneObject& dialog) {
    engine::Engine::Current().Time().SetTimeScale(0);
    dialog.SetActive(true);
}

engine::SceneObject& ConfirmDialog(engine::SceneObject& parent, const std::string& name, const ConfirmTexts& texts,
                                   std::function<void()> onProceed) {
    engine::SceneObject& dialog = Area(parent, name);
    // Takes the presses meant for what is under it.
    Fill(dialog, {0, 0, 0, 0.45f});
    engine::SceneObject& card = Area(dialog, "card");
    Orient(card, {0.28f, 0.3f, 0.72f, 0.7f}, {0.08f, 0.36f, 0.92f, 0.64f});
    Fill(card, Palette::paper, 20);
    Shadow(card, 16, 4, 0.25f);
    Fit(Label(card, "question", {0.06f, 0.66f, 0.94f, 0.9f}, texts.question, 28, engine::TextAnchor::MiddleCenter,
              Palette::ink, true),
        17);
    Fit(Label(card, "detail", {0.06f, 0.4f, 0.94f, 0.62f}, texts.detail, 22, engine::TextAnchor::MiddleCenter,
              Palette::ink),
        17);
    // The button handlers outlive this call, so they hold a Ref and test it before use.
    engine::Ref<engine::SceneObject> self(&dialog);
    engine::Button& stay = AddButton(card, "stayButton", {0.52f, 0.08f, 0.94f, 0.32f}, texts.stay, ButtonStyle::Primary, [self] {
        if (self) Close(*self);
    });
    // Both keys keep to the safe choice: Escape backs out of the question, Return takes its primary.
    PressOnKey(stay, engine::Key::Escape);
    PressOnKey(stay, engine::Key::Return);
    AddButton(card, "proceedButton", {0.06f, 0.08f, 0.48f, 0.32f}, texts.proceed, ButtonStyle::Secondary,
              [self, onProceed = std::move(onProceed)] {
                  // Closing comes first, so onProceed runs with time moving again and may open
                  // another dialog without this Close undoing its pause.
                  if (self) Close(*self);
                  if (onProceed) onProceed();
              });
    dialog.SetActive(false);
    return dialog;
}

}  // namespace game::scenes
