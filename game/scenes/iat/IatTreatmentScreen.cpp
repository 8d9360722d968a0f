// The treatment screen: six headline cards on a strip that slides one card to the left at each
// press of Next. The strip is seen through a window one card wide, so that the card being read
// is always centred and whole, and no cut card beside it draws the eye. The start button takes
// the Next button's place at the end of the strip.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/iat/IatSetup.h"
#include "game/iat/TreatmentUI.h"
#include "game/scenes/iat/IatScreens.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/StopRunDialog.h"

namespace game::scenes::iat {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

constexpr int HEADLINES = 6;
constexpr float CARD_WIDTH = TreatmentUI::STEP - 40;  // the step is a card and its gap
constexpr float CARD_HEIGHT = 300;
constexpr float SHADOW_ROOM = 24;  // above and below a card in the window, for its shadow

SceneObject& Card(SceneObject& strip, int index, IatSetup& setup) {
    SceneObject& card = strip.AddChild("headline" + std::to_string(index));
    engine::RectTransform& t = card.Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.anchoredPosition = {TreatmentUI::STEP * static_cast<float>(index), 0};
    t.sizeDelta = {CARD_WIDTH, CARD_HEIGHT};
    Fill(card, Palette::paper, 18);
    Shadow(card, 14, 4, 0.15f);
    SceneObject& band = Area(card, "band", {0, 0.84f, 1, 1});
    Fill(band, Palette::art, 18).SetRaycastTarget(false);
    setup.headlineTags.emplace_back(&Fit(Label(band, "tag", {0.06f, 0, 0.94f, 1}, "", 17, TextAnchor::MiddleLeft,
                                               Palette::paper, true),
                                         14));
    setup.headlineTexts.emplace_back(
        &Fit(Label(card, "text", {0.07f, 0.08f, 0.93f, 0.8f}, "", 28, TextAnchor::MiddleLeft, Palette::ink, true), 20));
    card.SetActive(false);
    return card;
}

}  // namespace

void BuildTreatmentScreen(SceneObject& canvas, IatSetup& setup, SceneObject& stopDialog) {
    SceneObject& screen = Screen(canvas, "treatmentPanel");
    SceneObject& heading = Area(screen, "heading");
    Orient(heading, {0.12f, 0.8f, 0.88f, 0.97f}, {0.05f, 0.74f, 0.95f, 0.88f});
    Fit(Label(heading, "title", {0, 0.48f, 1, 1}, "Today's headlines", 40, TextAnchor::MiddleCenter, Palette::ink, true), 28);
    Fit(Label(heading, "subtitle", {0, 0, 1, 0.44f}, "Read each headline. The next button comes back after a moment.", 22,
              TextAnchor::MiddleCenter, Palette::muted),
        17);
    SceneObject& view = Area(screen, "headlineView");
    Orient(view, {0, 0.24f, 1, 0.78f}, {0, 0.3f, 1, 0.72f});
    // One step wide: a card and half a gap on each side, which leaves room for its shadow.
    SceneObject& window = view.AddChild("headlineWindow");
    window.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    window.Transform().sizeDelta = {TreatmentUI::STEP, CARD_HEIGHT + 2 * SHADOW_ROOM};
    window.AddComponent<engine::RectMask>();
    SceneObject& strip = window.AddChild("scrollContent");
    strip.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    strip.Transform().sizeDelta = {CARD_WIDTH, CARD_HEIGHT};
    auto& treatment = strip.AddComponent<TreatmentUI>();
    treatment.scrollContent = &strip;
    for (int i = 0; i < HEADLINES; ++i) treatment.headlines.emplace_back(&Card(strip, i, setup));

    engine::Ref<TreatmentUI> handle(&treatment);
    engine::Button& next = AddButton(screen, "nextButton", {}, "Next", ButtonStyle::Primary, [handle] {
        if (handle) handle->ScrollRight();
    });
    Orient(next.Object(), {0.38f, 0.06f, 0.62f, 0.18f}, {0.2f, 0.14f, 0.8f, 0.21f});
    PressOnKey(next, engine::Key::Return);
    engine::Ref<IatSetup> setupHandle(&setup);
    engine::Button& start = AddButton(screen, "startButton", {}, "Start the test", ButtonStyle::Success, [setupHandle] {
        if (setupHandle) setupHandle->StartTest();
    });
    Orient(start.Object(), {0.36f, 0.06f, 0.64f, 0.18f}, {0.2f, 0.14f, 0.8f, 0.21f});
    PressOnKey(start, engine::Key::Return);
    start.Object().SetActive(false);
    treatment.nextButton = &next.Object();
    treatment.startButton = &start.Object();
    AddStopButton(screen, "treatmentStop", stopDialog);
    setup.treatmentPanel = &screen;
    screen.SetActive(false);
}

}  // namespace game::scenes::iat
