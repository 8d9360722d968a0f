// What the settings panel shows over its card or over the whole screen: the reset warning, the
// loading cover while the reset runs, the notice that a reset did not run, the hidden debug panel
// and the push display shown while data is being sent.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingNote.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/kit/LoadingAnimation.h"
#include "framework/kit/NowLoadingAnim.h"
#include "game/scenes/kit/KeepClear.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/settings/SettingsDebugInfo.h"
#include "game/scenes/settings/SettingsParts.h"

namespace game::scenes::settings {

using engine::SceneObject;
using engine::TextAnchor;
using framework::CorvelSettingsPanel;

namespace {

// Fractions of the parent for the reset warning, the wide one 60 by 60 percent, the tall one 90 by
// 40. The other cards pass their own boxes, in the same order: wide, then tall.
constexpr Box WIDE_CARD{0.2f, 0.2f, 0.8f, 0.8f};
constexpr Box TALL_CARD{0.05f, 0.3f, 0.95f, 0.7f};

}  // namespace

// Builds the question that stands before the reset, hidden until something activates it. Keeping
// the data goes back to the panel through OnPanel, while deleting calls the reset directly.
void BuildResetWarning(SceneObject& blur, PanelRef panel) {
    SceneObject& card = DimmedCard(blur, "resetPanel", WIDE_CARD, TALL_CARD);
    Fit(Label(card, "title", {0.06f, 0.78f, 0.94f, 0.94f}, "Delete all data on this device?", 28, TextAnchor::MiddleLeft,
              Palette::ink, true),
        20);
    Fit(Label(card, "deleted", {0.06f, 0.4f, 0.94f, 0.74f},
              "This deletes your portal code, your nickname and your group, your sound and graphics settings, and "
              "every result stored on this device. Results already waiting to be sent to your teacher are still "
              "sent. The app then starts again from the beginning.",
              22, TextAnchor::UpperLeft, Palette::ink),
        15);
    Fit(Label(card, "kept", {0.06f, 0.26f, 0.94f, 0.4f}, "Your saved visual search designs stay.", 22,
              TextAnchor::MiddleLeft, Palette::success, true),
        15);
    // Escape is tied to the choice that keeps the data. No key is bound here to the deleting
    // button, so that a stray key press does not start a reset through a shortcut.
    engine::Button& keep = AddButton(card, "keepButton", {0.06f, 0.06f, 0.46f, 0.22f}, "Keep my data",
                                     ButtonStyle::Secondary, OnPanel(panel, &CorvelSettingsPanel::HideResetWarning));
    PressOnKey(keep, engine::Key::Escape);
    // ResetPrefsCall is called on the class, so the lambda captures nothing and, unlike the button
    // beside it, needs no panel reference.
    engine::Button& confirm = WarningButton(card, "confirmResetButton", {0.54f, 0.06f, 0.94f, 0.22f},
                                            "Delete everything", [] { CorvelSettingsPanel::ResetPrefsCall(); });
    // The two choices read as equals: neither label shrinks alone on a narrow screen.
    ShareLabelSize(card, {&keep, &confirm}, LabelLines::Two);
    // The card's parent is what gets switched off, not the card itself. Showing the warning
    // therefore means activating that parent; activating the card alone would leave it unseen.
    card.Parent()->SetActive(false);
}

// The cover has no button and takes no panel reference: it offers the player no way out, and
// whoever shows it decides when it goes.
void BuildLoadingCover(SceneObject& blur) {
    SceneObject& cover = Area(blur, "loadingPanel");
    Fill(cover, Palette::backdrop);
    Label(cover, "title", {0.1f, 0.56f, 0.9f, 0.68f}, "Deleting your data", 40, TextAnchor::MiddleCenter, Palette::ink,
          true);
    // The animation component goes on the label's own object, beside the text, not on the cover.
    Label(cover, "loadingText", {0.1f, 0.44f, 0.9f, 0.54f}, "Now Loading.", 22, TextAnchor::MiddleCenter, Palette::muted)
        .Object()
        .AddComponent<framework::NowLoadingAnim>();
    // Both anchors are the same point, half way across and 30 percent up, so the box has no extent
    // of its own and sizeDelta alone makes it 64 by 64.
    SceneObject& spinner = Area(cover, "spinner", {0.5f, 0.3f, 0.5f, 0.3f});
    spinner.Transform().sizeDelta = {64, 64};
    engine::Image& ring = Fill(spinner, Palette::primary);
    ring.shape = engine::ImageShape::Polygon;
    // A four-pointed star in a unit square, listed in order round its outline. The tips lie 0.5
    // from the centre and the inner corners 0.12 off it on both axes, which at 64 units is 32 and
    // about 7.7. Swapping points would make the outline cross itself.
    ring.polygon = {{0.5f, 1}, {0.62f, 0.62f}, {1, 0.5f}, {0.62f, 0.38f}, {0.5f, 0}, {0.38f, 0.38f}, {0, 0.5f}, {0.38f, 0.62f}};
    ring.preserveAspect = true;
    ring.SetRaycastTarget(false);
    spinner.AddComponent<framework::LoadingAnimation>();
    cover.SetActive(false);
}

// Tells the player that the reset did not run. It hangs on root, whereas the warning and the
// loading cover hang on blur.
void BuildResetFailed(SceneObject& root, PanelRef panel) {
    SceneObject& card = DimmedCard(root, "resetFailedPanel", {0.25f, 0.3f, 0.75f, 0.7f}, {0.06f, 0.35f, 0.94f, 0.65f});
    Fit(Label(card, "title", {0.06f, 0.7f, 0.94f, 0.92f}, "Your data was not deleted", 28, TextAnchor::MiddleLeft,
              Palette::ink, true),
        20);
    Fit(Label(card, "text", {0.06f, 0.34f, 0.94f, 0.68f},
              "Part of the app was not ready, so nothing was deleted. Close the settings and try again.", 22,
              TextAnchor::UpperLeft, Palette::ink),
        15);
    engine::Button& ok = AddButton(card, "okButton", {0.3f, 0.06f, 0.7f, 0.28f}, "OK", ButtonStyle::Primary,
                                   OnPanel(panel, &CorvelSettingsPanel::HideResetFailed));
    // With a single choice on the card, Return and Escape can both press it.
    PressOnKey(ok, engine::Key::Return);
    PressOnKey(ok, engine::Key::Escape);
    card.Parent()->SetActive(false);
}

void BuildDebugPanel(SceneObject& root, PanelRef panel) {
    SceneObject& card = DimmedCard(root, "debugPanel", {0.25f, 0.15f, 0.75f, 0.85f}, {0.06f, 0.25f, 0.94f, 0.75f});
    Label(card, "title", {0.06f, 0.84f, 0.94f, 0.96f}, "Debug", 28, TextAnchor::MiddleLeft, Palette::ink, true);
    // The text starts empty because SettingsDebugInfo writes it; the small size leaves room for
    // its six lines.
    engine::Text& lines = Fit(Label(card, "lines", {0.06f, 0.26f, 0.94f, 0.82f}, "", 17, TextAnchor::UpperLeft, Palette::ink), 12);
    lines.Object().AddComponent<SettingsDebugInfo>().lines = lines;
    PressOnKey(AddButton(card, "closeDebug", {0.3f, 0.05f, 0.7f, 0.2f}, "Close", ButtonStyle::Secondary,
                         OnPanel(panel, &CorvelSettingsPanel::SecretDebug)),
               engine::Key::Escape);
}

void BuildPushDisplay(SceneObject& root) {
    // A quiet note at the top centre, moved clear of the screen's buttons and titles (a results
    // title is under the top centre); it takes no presses, so nothing under it stops working.
    SceneObject& note = root.AddChild("pushDisplayPanel");
    engine::RectTransform& t = note.Transform();
    // Anchors and pivot all sit at the top centre, so the position is measured from the parent's
    // top edge to the note's: it starts 16 units down and, being 72 high, ends at 88, before
    // KeepClear has moved it.
    t.SetAnchors({0.5f, 1}, {0.5f, 1});
    t.pivot = {0.5f, 1};
    t.anchoredPosition = {0, -16};
    t.sizeDelta = {460, 72};
    Fill(note, Palette::ink.WithAlpha(0.9f), 20).SetRaycastTarget(false);
    Fit(Label(note, "text", {0.04f, 0, 0.96f, 1}, "Sending your results to your class…", 22, TextAnchor::MiddleCenter,
              Palette::paper),
        17);
    note.AddComponent<engine::FloatingNote>();
    note.AddComponent<KeepClear>();
}

}  // namespace game::scenes::settings
