/*
 * Builds the start-up screen's object tree and hands references to its parts to StartUp and the
 * three entries, which work with them later. BuildStartUpScreen() lays out the two art layers,
 * then a panel holding the blur, the info card with its main panels, and the help card. The
 * entries' settings rows go into a separate tree supplied by the caller, so they do not close with
 * the panel. Their Change buttons find the screen through StartUp::instance, while their Reset
 * buttons hold handles to the entries.
 */
#include "game/scenes/startup/StartUpScreen.h"

#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/SplitTestHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "game/scenes/kit/OrientationBox.h"
#include "framework/kit/Card.h"
#include "framework/kit/OverlayPause.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

namespace {

// The app's mark: a four-pointed star, drawn in a unit square.
const std::vector<engine::Vec2> STAR = {{0.5f, 1}, {0.62f, 0.62f}, {1, 0.5f}, {0.62f, 0.38f},
                                        {0.5f, 0}, {0.38f, 0.38f}, {0, 0.5f}, {0.38f, 0.62f}};

// Shared by the fade and the drift, so that both end together.
constexpr float ART_FADE_SECONDS = 0.8f;

// A layer that fades out (and drifts up) as a whole when its state is played.
void FadingLayer(engine::SceneObject& layer, const char* state, bool drift) {
    // Handles, because the state's function is kept by the player and runs later, when the layer
    // may be gone; each missing part just leaves out its tween.
    engine::Ref<engine::CanvasGroup> group(layer.AddComponent<engine::CanvasGroup>());
    engine::Ref<engine::SceneObject> target(layer);
    auto& player = layer.AddComponent<engine::AnimationPlayer>();
    player.AddState(state, [group, target, drift] {
        std::vector<engine::Tween> tweens;
        // The fade is quick at first and the drift slow. Halfway, at 0.4 seconds, alpha is already
        // down to 0.25 while the layer has risen 30 of its 120 units.
        if (group) tweens.push_back(engine::Tween::GroupAlpha(*group, 1, 0, ART_FADE_SECONDS).WithEase(engine::Ease::OutQuad));
        if (drift && target)
            tweens.push_back(engine::Tween::Position(*target, {0, 0}, {0, 120}, ART_FADE_SECONDS).WithEase(engine::Ease::InQuad));
        return tweens;
    });
}

void BuildArt(engine::SceneObject& canvas, framework::StartUp& screen) {
    engine::SceneObject& background = Area(canvas, "backgroundPanel");
    Fill(background, Palette::backdrop);
    // The state's name is the key for playing it, so it must match the name used by whoever starts
    // the fade. This layer fades in place; the foreground also drifts.
    FadingLayer(background, "BackgroundOut", false);
    background.SetActive(false);
    screen.backgroundPanel = background;

    engine::SceneObject& foreground = Area(canvas, "foregroundPanel");
    Fill(foreground, Palette::art);
    // Spreads the bubbles 0.3 apart and lifts the odd one by 0.25: the left edges are 0.08, 0.38
    // and 0.68, the bottoms 0.1, 0.35 and 0.1.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& bubble =
            Area(foreground, "bubble" + std::to_string(i), {0.08f + 0.3f * i, 0.1f + 0.25f * (i % 2), 0.22f + 0.3f * i, 0.35f + 0.25f * (i % 2)});
        Fill(bubble, Palette::artLight.WithAlpha(0.25f)).shape = engine::ImageShape::Ellipse;
        // Decoration must not catch taps; the sticker, logo and badge below are set the same way.
        bubble.GetComponent<engine::Image>()->SetRaycastTarget(false);
        bubble.GetComponent<engine::Image>()->preserveAspect = true;
    }
    FadingLayer(foreground, "ForegroundOut", true);
    foreground.SetActive(false);
    screen.foregroundPanel = foreground;
}

// The art half of the info card: the game's sticker, logo and name.
void BuildArtArea(engine::SceneObject& card, framework::StartUp& screen) {
    // Covers the right half of the card; infoRect, made in BuildStartUpScreen(), takes the left,
    // so the two splits at 0.5 belong together.
    engine::SceneObject& art = Area(card, "artRect", {0.5f, 0, 1, 1});
    Fill(art, Palette::art, 28).SetRaycastTarget(false);
    screen.artRect = art;
    // All four anchors meet in one point, so sizeDelta alone sets the size, 240 by 240. The logo
    // inside is anchored from 0.25 to 0.75 and so comes out at 120 by 120.
    engine::SceneObject& sticker = Area(art, "gameSticker", {0.5f, 0.62f, 0.5f, 0.62f});
    sticker.Transform().sizeDelta = {240, 240};
    engine::Image& stickerImage = Fill(sticker, Palette::sun);
    stickerImage.shape = engine::ImageShape::Ellipse;
    stickerImage.preserveAspect = true;
    stickerImage.SetRaycastTarget(false);
    screen.gameSticker = stickerImage;
    engine::SceneObject& logo = Area(sticker, "gameLogo", {0.25f, 0.25f, 0.75f, 0.75f});
    engine::Image& logoImage = Fill(logo, Palette::art);
    logoImage.shape = engine::ImageShape::Polygon;
    logoImage.polygon = STAR;
    logoImage.preserveAspect = true;
    logoImage.SetRaycastTarget(false);
    screen.gameLogo = logoImage;
    Label(art, "gameTitle", {0.08f, 0.2f, 0.92f, 0.36f}, "mindlab", 52, engine::TextAnchor::MiddleCenter,
          Palette::paper, true);
    Label(art, "gameTagline", {0.08f, 0.08f, 0.92f, 0.2f}, "Experiments of the mind, for your class", 24,
          engine::TextAnchor::MiddleCenter, Palette::artLight);

    // Hangs on the card and not on the art half, so it does not depend on artRect being shown.
    engine::SceneObject& icon = Area(card, "iconRect", {0.9f, 0, 1, 0.1f});
    screen.iconRect = icon;
    engine::SceneObject& pushLogo = Area(icon, "gamePushLogo", {0.5f, 0.5f, 0.5f, 0.5f});
    pushLogo.Transform().sizeDelta = {36, 36};
    // The sticker's mark in small, so that the corner reads as the app's badge and not a stray dot.
    engine::Image& pushImage = Fill(pushLogo, Palette::sun);
    pushImage.shape = engine::ImageShape::Ellipse;
    pushImage.preserveAspect = true;
    pushImage.SetRaycastTarget(false);
    screen.gamePushLogo = pushImage;
    // Covers 0.22 to 0.78 of the 36-unit badge, about 20 units across.
    engine::Image& pushStar = Fill(Area(pushLogo, "star", {0.22f, 0.22f, 0.78f, 0.78f}), Palette::art);
    pushStar.shape = engine::ImageShape::Polygon;
    pushStar.polygon = STAR;
    pushStar.preserveAspect = true;
    pushStar.SetRaycastTarget(false);
}

engine::SceneObject& BuildCard(engine::SceneObject& parent, const std::string& name, Box box) {
    // The card rests at zero offsets, so its margin comes from its anchors.
    engine::SceneObject& card = Area(parent, name, box);
    Fill(card, Palette::paper, 28);
    Shadow(card, 24, 8, 0.25f);
    return card;
}

// Looks the screen up at each press instead of holding a handle as the panels' buttons do; with no
// instance the press does nothing.
std::function<void()> OnScreen(void (framework::StartUp::*operation)()) {
    return [operation] {
        if (framework::StartUp* screen = framework::StartUp::instance.Get()) (screen->*operation)();
    };
}

// One entry's row: what it is, a tick and the stored value once there is one, the button that
// re-opens the start-up screen on the entry, and the entry's own reset.
template <class Entry>
void SettingsRow(engine::SceneObject& rows, const std::string& name, Box box, const std::string& caption, Entry& entry,
                 void (framework::StartUp::*edit)(), std::function<void()> reset) {
    // A template because the three entries are of different types; it relies on each having
    // settingsTick, settingsText and resetButton.
    engine::SceneObject& row = Area(rows, name, box);
    // Pulls the bottom edge up by 4 and the top edge down by 4, which leaves a gap between
    // neighbouring rows.
    row.Transform().SetOffsetMin({0, 4});
    row.Transform().SetOffsetMax({0, -4});
    Fill(row, Palette::field, 12);
    // One line on a wide screen; on a tall one the buttons take a line of their own under the
    // value, wide enough for their words instead of squeezed beside it.
    engine::Text& captionText =
        Fit(Label(row, "caption", {0.03f, 0, 0.27f, 1}, caption, 22, engine::TextAnchor::MiddleLeft, Palette::ink, true), 15);
    // Orient() takes the wide box first and the tall one second. In the tall layout the caption,
    // tick and value share the upper half, from 0.52, and the buttons lie below 0.48.
    Orient(captionText.Object(), {0.03f, 0, 0.27f, 1}, {0.04f, 0.52f, 0.4f, 0.96f});
    engine::SceneObject& tick = Area(row, "settingsTick", {0.28f, 0.25f, 0.34f, 0.75f});
    Orient(tick, {0.28f, 0.25f, 0.34f, 0.75f}, {0.41f, 0.6f, 0.5f, 0.88f});
    engine::Image& tickImage = Fill(tick, Palette::success);
    tickImage.shape = engine::ImageShape::Polygon;
    tickImage.polygon = {{0.0f, 0.55f}, {0.15f, 0.7f}, {0.4f, 0.4f}, {0.85f, 1.0f}, {1.0f, 0.85f}, {0.4f, 0.05f}};
    tickImage.preserveAspect = true;
    entry.settingsTick = tick;
    // The dash holds the place until the entry writes its stored value.
    engine::Text& value = Fit(Label(row, "settingsText", {0.35f, 0, 0.6f, 1}, "-", 22), 14);
    Orient(value.Object(), {0.35f, 0, 0.6f, 1}, {0.52f, 0.52f, 0.97f, 0.96f});
    entry.settingsText = value;
    // The box is left empty here because Orient() supplies both layouts next.
    engine::Button& change = AddButton(row, "editButton", {}, "Change", ButtonStyle::Primary, OnScreen(edit));
    Orient(change.Object(), {0.61f, 0.14f, 0.79f, 0.86f}, {0.03f, 0.08f, 0.49f, 0.48f});
    engine::Button& resetButton = AddButton(row, "resetButton", {}, "Reset", ButtonStyle::Secondary, std::move(reset));
    Orient(resetButton.Object(), {0.8f, 0.14f, 0.98f, 0.86f}, {0.51f, 0.08f, 0.97f, 0.48f});
    // The entry gets the button's whole object, not its Button component.
    entry.resetButton = resetButton.Object();
}

// The portal-code, nickname and group rows of the settings' product tab.
void BuildSettingsRows(const StartUpParts& parts) {
    engine::SceneObject& rows = parts.settingsRows;
    // The reset callbacks live in the settings' buttons, so they hold handles and do nothing once
    // an entry is gone.
    engine::Ref<framework::ClassCodeHandler> classCode(parts.classCode);
    engine::Ref<framework::StudentIDHandler> nickname(parts.nickname);
    engine::Ref<framework::SplitTestHandler> split(parts.split);
    // The three rows each take about a third of the height, from the top down, with 0.01 left
    // between them.
    SettingsRow(rows, "classCodeRow", {0, 0.67f, 1, 1}, "Portal code", parts.classCode,
                &framework::StartUp::SettingsEditClass, [classCode] {
                    if (classCode) classCode->ResetCode();
                });
    SettingsRow(rows, "nicknameRow", {0, 0.34f, 1, 0.66f}, "Nickname", parts.nickname,
                &framework::StartUp::SettingsEditPlayer, [nickname] {
                    if (nickname) nickname->ResetId();
                });
    SettingsRow(rows, "splitTestRow", {0, 0, 1, 0.33f}, "Group", parts.split, &framework::StartUp::SettingsEditSplit,
                [split] {
                    if (split) split->ResetSplit();
                });
}

}  // namespace

void BuildStartUpScreen(engine::SceneObject& canvas, const StartUpParts& parts) {
    framework::StartUp& screen = parts.screen;
    BuildArt(canvas, screen);

    engine::SceneObject& panel = Area(canvas, "startUpPanel");
    // Reached from the settings over a running trial, it keeps the game paused as they do.
    panel.AddComponent<framework::OverlayPause>();
    screen.startUpPanel = panel;
    engine::SceneObject& blur = Area(panel, "myBlur");
    auto& backdrop = blur.AddComponent<engine::BlurBackdrop>();
    backdrop.SetColor({1, 1, 1, 0.55f});
    screen.myBlur = backdrop;

    engine::SceneObject& info = BuildCard(panel, "infoCard", {0.02f, 0.03f, 0.98f, 0.97f});
    auto& infoCard = info.AddComponent<framework::Card>();
    // The card and the screen share this one backdrop, so it has to be made before the card.
    infoCard.linkedBlur = backdrop;
    screen.infoCard = infoCard;
    BuildArtArea(info, screen);
    engine::SceneObject& infoArea = Area(info, "infoRect", {0, 0, 0.5f, 1});
    screen.infoRect = infoArea;
    // The area should hold nothing but main panels, since the keyboard shortcuts are given out by
    // walking its children.
    BuildMainPanels(infoArea, parts);

    engine::SceneObject& help = Area(panel, "helpPanel");
    screen.helpPanel = help;
    // Lies over the right part of the screen, mostly covering the art and leaving the info half
    // readable.
    engine::SceneObject& helpArea = Area(help, "helpRect", {0.5f, 0.05f, 0.95f, 0.95f});
    screen.helpRect = helpArea;
    engine::SceneObject& helpCardObject = BuildCard(helpArea, "helpCard", {});
    screen.helpCard = helpCardObject.AddComponent<framework::Card>();
    BuildHelpPanels(helpCardObject, parts);
    // Switched off separately, so that opening the start-up panel does not bring up the help with
    // it.
    help.SetActive(false);

    BuildSettingsRows(parts);
    // The screen is built closed; the first frame decides what opens.
    panel.SetActive(false);
}

}  // namespace game::scenes
