/*
 * Builds the object tree of the settings overlay in code and returns the panel together with the
 * area for the entry rows. The root holds the canvas and the panel component; below it a blur
 * layer holds the card, and the card holds a header, a tab bar and the area for the pages. Buttons
 * reach the panel through a checked reference, so a press turns into a call of one of its methods.
 * The order in which children are added matters, because the finished tree is also read by
 * position and by name.
 */
#include "game/scenes/settings/SettingsPanelScreen.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "framework/kit/Card.h"
#include "framework/kit/OverlayPause.h"
#include "framework/kit/ResponsiveUI.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/settings/SettingsParts.h"

namespace game::scenes {

using engine::SceneObject;
using engine::TextAnchor;
using framework::CorvelSettingsPanel;

namespace {

constexpr float HEADER_HEIGHT = 76;
constexpr float TAB_HEIGHT = 64;
constexpr float CARD_MARGIN = 24;
// Distance from the card's top edge to the pages: 76 + 64 + 40 = 180. The tab bar runs from 92 to
// 156 below the top, which leaves a gap of 24 above the pages.
constexpr float PAGES_TOP = HEADER_HEIGHT + TAB_HEIGHT + 40;

void Header(SceneObject& card, settings::PanelRef panel) {
    SceneObject& header = settings::TopBand(card, "header", 8, HEADER_HEIGHT, CARD_MARGIN);
    Label(header, "title", {0, 0, 0.7f, 1}, "Settings", 40, TextAnchor::MiddleLeft, Palette::ink, true);
    engine::Button& close = AddButton(header, "closeSettings", {}, "Close", ButtonStyle::Secondary,
                                      settings::OnPanel(panel, &CorvelSettingsPanel::HideSettings));
    PressOnKey(close, engine::Key::Escape);
    // Anchors and pivot sit at the middle of the header's right edge, so the button grows
    // leftwards from there. At 60 high in a 76-high band it keeps 8 units free above and below.
    engine::RectTransform& t = close.Object().Transform();
    t.SetAnchors({1, 0.5f}, {1, 0.5f});
    t.pivot = {1, 0.5f};
    t.sizeDelta = {132, 60};
}

void TabBar(SceneObject& card, settings::PanelRef panel) {
    SceneObject& bar = settings::TopBand(card, "tabBar", HEADER_HEIGHT + 16, TAB_HEIGHT, CARD_MARGIN);
    SceneObject& buttons = Area(bar, "settingsButtons");
    const struct {
        const char* name;
        const char* label;
        void (CorvelSettingsPanel::*show)();
    } tabs[] = {{"corvelButton", "Profile", &CorvelSettingsPanel::ShowCorvel},
                {"optionsButton", "Options", &CorvelSettingsPanel::ShowOptions},
                {"audioButton", "Sound", &CorvelSettingsPanel::ShowAudio},
                {"aboutButton", "About", &CorvelSettingsPanel::ShowAbout},
                {"creditsButton", "Credits", &CorvelSettingsPanel::ShowCredits}};
    std::vector<engine::Button*> tabButtons;
    for (int i = 0; i < 5; ++i) {
        // Each tab takes a fifth of the bar: tab 2 runs from 0.4 to 0.6. The 4-unit insets below
        // leave 8 units between neighbours. A further tab needs the loop bound, the divisor and
        // the 0.2 width changed together.
        const float from = static_cast<float>(i) / 5;
        engine::Button& tab = AddButton(buttons, tabs[i].name, {from, 0, from + 0.2f, 1}, tabs[i].label,
                                        ButtonStyle::Primary, settings::OnPanel(panel, tabs[i].show));
        tab.Object().Transform().SetOffsetMin({4, 0});
        tab.Object().Transform().SetOffsetMax({-4, 0});
        tabButtons.push_back(&tab);
    }
    // Runs after the loop because it needs the complete list of buttons to give their labels one
    // common size.
    ShareLabelSize(buttons, tabButtons, LabelLines::One);
}

SceneObject& Card(SceneObject& blur, engine::BlurBackdrop& backdrop, settings::PanelRef panel) {
    SceneObject& card = Area(blur, "settingsPanel", {0.12f, 0.04f, 0.88f, 0.96f});
    Fill(card, Palette::paper, 28);
    Shadow(card, 24, 8, 0.25f);
    auto& responsive = card.AddComponent<framework::ResponsiveUI>();
    // The landscape ranges repeat the box the card was created with, so a change to one belongs in
    // the other too. Portrait widens the card from 0.76 to 0.94 of the parent and shortens it from
    // 0.92 to 0.8.
    responsive.myLandscapeX = {0.12f, 0.88f};
    responsive.myLandscapeY = {0.04f, 0.96f};
    responsive.myPortraitX = {0.03f, 0.97f};
    responsive.myPortraitY = {0.1f, 0.9f};
    card.AddComponent<framework::Card>().linkedBlur = backdrop;
    Header(card, panel);
    TabBar(card, panel);
    SceneObject& pages = Area(card, "settingsPanels");
    pages.Transform().SetOffsetMin({CARD_MARGIN, CARD_MARGIN});
    pages.Transform().SetOffsetMax({-CARD_MARGIN, -PAGES_TOP});
    return card;
}

}  // namespace

SettingsPanelParts BuildSettingsPanel(engine::Scene& scene) {
    SceneObject& root = scene.CreateRoot("CorvelSettingsPanel");
    root.AddComponent<engine::Canvas>();
    auto& panel = root.AddComponent<CorvelSettingsPanel>();
    settings::PanelRef ref(panel);

    SceneObject& blur = Area(root, "settingsBlurPanel");
    blur.AddComponent<framework::OverlayPause>();
    auto& backdrop = blur.AddComponent<engine::BlurBackdrop>();
    backdrop.SetColor({1, 1, 1, 0.6f});
    Fill(Area(blur, "settingsShade"), Palette::ink.WithAlpha(0.15f)).SetRaycastTarget(false);
    SceneObject& card = Card(blur, backdrop, ref);
    // Looked up by the name that Card gave the area; renaming it there breaks this line.
    SceneObject& pages = *card.FindChild("settingsPanels");
    // The product page has to be built first, since the return statement takes its rows from child
    // 0 of the pages.
    settings::BuildProductTab(pages, ref);
    settings::BuildOptionsTab(pages, ref);
    settings::BuildAudioTab(pages);
    settings::BuildAboutTab(pages, ref);
    settings::BuildCreditsTab(pages, ref);
    settings::BuildResetWarning(blur, ref);
    settings::BuildLoadingCover(blur);

    // These three hang from the root and not from the blur layer, so hiding the overlay does not
    // hide them.
    settings::BuildResetFailed(root, ref);
    settings::BuildDebugPanel(root, ref);
    settings::BuildPushDisplay(root);
    // Hidden last, once its content is built. The root stays active, and with it the panel
    // component.
    blur.SetActive(false);
    return {panel, *pages.Child(0)->FindChild("entryRows")};
}

}  // namespace game::scenes
