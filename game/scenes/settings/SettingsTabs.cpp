// The five tab pages of the settings card, at the child positions the panel looks them up by:
// the product tab (the app, the student's entries, the device ID), options (graphics, version,
// more settings, the data reset), sound (the two volumes), about (what the app is, how to play,
// contact) and credits (fonts and libraries with their licences).
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/base/GameSettings.h"
#include "framework/settings/CreditsContainer.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SwitchTap.h"
#include "game/scenes/settings/SettingsParts.h"

namespace game::scenes::settings {

using engine::SceneObject;
using engine::TextAnchor;
using framework::CorvelSettingsPanel;

namespace {

SceneObject& Page(SceneObject& pages, const std::string& name) {
    SceneObject& page = Area(pages, name);
    page.SetActive(false);
    return page;
}

// The page's title and the line under it, pinned to the top so that they stay together on a tall
// page; the page's other rows start below HEADING_HEIGHT. On the 8 px grid: a line of heading type,
// a gap, and room for two lines of small type.
constexpr float TITLE_HEIGHT = 40;
constexpr float TITLE_GAP = 8;
constexpr float LINE_HEIGHT = 48;
constexpr float HEADING_HEIGHT = TITLE_HEIGHT + TITLE_GAP + LINE_HEIGHT;

SceneObject& Heading(SceneObject& page, const std::string& title, const std::string& line) {
    SceneObject& heading = TopBand(page, "heading", 0, HEADING_HEIGHT);
    engine::RectTransform& titleBox =
        Fit(Label(heading, "title", {0, 1, 1, 1}, title, 28, TextAnchor::MiddleLeft, Palette::ink, true), 20)
            .Object()
            .Transform();
    titleBox.SetOffsetMin({0, -TITLE_HEIGHT});
    engine::RectTransform& lineBox =
        Fit(Label(heading, "line", {0, 0, 1, 0}, line, 17, TextAnchor::UpperLeft, Palette::muted), 17).Object().Transform();
    lineBox.SetOffsetMax({0, LINE_HEIGHT});
    return heading;
}

// An area of the page from a fraction of its height up to just under its heading.
SceneObject& Below(SceneObject& page, const std::string& name, float bottom) {
    SceneObject& area = Area(page, name, {0, bottom, 1, 1});
    area.Transform().SetOffsetMax({0, -(HEADING_HEIGHT + 8)});
    return area;
}

// A caption on the left and a value on the right: the value is child 1.
SceneObject& InfoRow(SceneObject& page, const std::string& name, Box box, const std::string& caption) {
    SceneObject& row = Area(page, name, box);
    Label(row, "caption", {0, 0, 0.3f, 1}, caption, 22, TextAnchor::MiddleLeft, Palette::ink, true);
    Fit(Label(row, "value", {0.32f, 0, 1, 1}, "", 22, TextAnchor::MiddleLeft, Palette::muted), 14);
    return row;
}

constexpr const char* ABOUT_TEXT =
    "mindlab runs three classic experiments of psychology: visual search, Stroop colours and word pairs "
    "(the implicit association test).\n\n"
    "How to play: choose an experiment in the menu, read its short instructions, then answer each trial as "
    "quickly and as accurately as you can. Your results appear at the end of the run, and your teacher "
    "sees them once you have joined the class with its portal code.";

constexpr const char* CREDITS_TEXT =
    "<b>Fonts</b>\n"
    "DejaVu Sans: Bitstream Vera licence and public domain changes\n"
    "<b>Libraries</b>\n"
    "SDL2, SDL2_ttf, SDL2_image, SDL2_mixer: zlib licence\n"
    "FreeType: FreeType licence; libpng, zlib: their own permissive licences\n"
    "libcurl: curl licence (MIT style)\n"
    "SQLite: public domain\n"
    "nlohmann/json, pugixml, fmt, toml++: MIT licence\n"
    "CLI11: BSD 3-clause licence";

}  // namespace

void BuildProductTab(SceneObject& pages, PanelRef panel) {
    SceneObject& page = Page(pages, "corvelPanel");
    Heading(page, framework::GameSettings::Current().game.name, "Your profile on this device");
    Below(page, "entryRows", 0.2f);
    SceneObject& id = InfoRow(page, "idRow", {0, 0, 1, 0.16f}, "This device");
    // Seven presses on the device line send a test upload (for a teacher checking the class).
    PressArea(id, OnPanel(panel, &CorvelSettingsPanel::PushPress));
}

void BuildOptionsTab(SceneObject& pages, PanelRef panel) {
    SceneObject& page = Page(pages, "optionsPanel");
    Heading(page, "Graphics", "Low draws fewer effects, so the app runs more smoothly on an older device.");
    SceneObject& row = Area(page, "graphicsRow", {0, 0.56f, 1, 0.78f});
    SceneObject& holder = Area(row, "graphicsSwitch", {0, 0.05f, 0.42f, 0.95f});
    engine::Slider& graphics = AddSwitch(holder, "graphicsSlider", {}, "graphicsHandle", "graphicsText", "Low", "High");
    graphics.onValueChanged.Subscribe([](float value) { CorvelSettingsPanel::SetGraphicsToggle(value); });
    graphics.Object().AddComponent<SwitchTap>();
    if (engine::Text* text = graphics.HandleText()) {
        text->SetFontSize(22);
        text->SetText("High");
    }
    // On a tall screen a page is tall too: the buttons keep a button's height instead of filling it.
    engine::Button& more = AddButton(row, "additionalSettingsButton", {}, "More settings", ButtonStyle::Secondary,
                                     OnPanel(panel, &CorvelSettingsPanel::ShowAdditionalSettings));
    Orient(more.Object(), {0.5f, 0.1f, 1, 0.9f}, {0.5f, 0.27f, 1, 0.73f});
    SceneObject& version = InfoRow(page, "versionRow", {0, 0.36f, 1, 0.52f}, "App");
    // Seven presses on the version line open the debug panel.
    PressArea(version, OnPanel(panel, &CorvelSettingsPanel::DebugPress));
    SceneObject& reset = Area(page, "resetRow", {0, 0, 1, 0.32f});
    Fit(Label(reset, "text", {0, 0.5f, 1, 1}, "Start again from nothing: this deletes everything the app keeps on this device.",
              22, TextAnchor::MiddleLeft, Palette::ink),
        16);
    engine::Button& resetButton = WarningButton(reset, "resetButton", {}, "Delete my data",
                                                OnPanel(panel, &CorvelSettingsPanel::ShowResetWarning));
    Orient(resetButton.Object(), {0, 0.02f, 0.5f, 0.46f}, {0, 0.12f, 0.55f, 0.4f});
}

void BuildAudioTab(SceneObject& pages) {
    SceneObject& page = Page(pages, "audioPanel");
    Heading(page, "Sound", "Music plays in the menu only. Sound effects are the clicks and answer cues.");
    SceneObject& volumes = Area(page, "volumes", {0, 0.3f, 1, 0.78f});
    const struct {
        const char* row;
        const char* slider;
        const char* caption;
        void (*toggle)(float);
    } rows[] = {{"musicRow", "musicSlider", "Music", &CorvelSettingsPanel::SetMusicToggle},
                {"effectsRow", "fxSlider", "Sound effects", &CorvelSettingsPanel::SetFXToggle}};
    for (int i = 0; i < 2; ++i) {
        const float top = 1 - 0.5f * static_cast<float>(i);
        SceneObject& row = Area(volumes, rows[i].row, {0, top - 0.48f, 1, top});
        engine::Slider& slider = VolumeSlider(row, rows[i].slider, {0.34f, 0, 1, 1});
        auto toggle = rows[i].toggle;
        slider.onValueChanged.Subscribe([toggle](float value) { toggle(value); });
        Fit(Label(row, "caption", {0, 0, 0.32f, 1}, rows[i].caption, 22, TextAnchor::MiddleLeft, Palette::ink, true), 16);
    }
    InfoRow(page, "buildRow", {0, 0, 1, 0.14f}, "Build");
}

void BuildAboutTab(SceneObject& pages, PanelRef panel) {
    SceneObject& page = Page(pages, "aboutPanel");
    SceneObject& content = Area(page, "aboutContent");
    Heading(content, "About " + framework::GameSettings::Current().game.name, "What this app is and how it works");
    Fit(Label(Below(content, "aboutText", 0.32f), "text", {}, ABOUT_TEXT, 22, TextAnchor::UpperLeft,
              Palette::ink),
        15);
    SceneObject& howTo = Area(page, "howToPlayRow", {0, 0.14f, 0.48f, 0.28f});
    AddButton(howTo, "howToPlayButton", {}, "How to play", ButtonStyle::Secondary,
              OnPanel(panel, &CorvelSettingsPanel::ShowHowToPlay));
    const std::string contact = framework::GameSettings::Current().game.contactUrl;
    if (contact.empty()) {
        Fit(Label(page, "contactHint", {0.52f, 0.14f, 1, 0.28f}, "Questions? Ask your teacher.", 22,
                  TextAnchor::MiddleLeft, Palette::muted),
            15);
    } else {
        AddButton(page, "contactButton", {0.52f, 0.14f, 1, 0.28f}, "Contact us", ButtonStyle::Secondary, [panel, contact] {
            if (CorvelSettingsPanel* target = panel.Get()) target->OpenWebLink(contact);
        });
    }
}

void BuildCreditsTab(SceneObject& pages, PanelRef panel) {
    SceneObject& page = Page(pages, "creditsPanel");
    Heading(page, "Credits", "The fonts and libraries this app is made with, and their licences");
    SceneObject& box = Below(page, "creditsBox", 0.17f);
    box.AddComponent<framework::CreditsContainer>();
    Fit(Label(box, "creditsText", {}, CREDITS_TEXT, 17, TextAnchor::UpperLeft, Palette::ink), 11);
    AddButton(page, "additionalCreditsButton", {0.25f, 0, 0.75f, 0.14f}, "More credits", ButtonStyle::Secondary,
              OnPanel(panel, &CorvelSettingsPanel::ShowAdditionalCredits));
}

}  // namespace game::scenes::settings
