// The game's optional panels of the settings, built from object templates that the upload hub
// names: more settings (the music and sound switches), more credits (where the experiments come
// from) and how to play. Each is a dimmed card over the settings with a way back.
#include "engine/core/ObjectTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/settings/AudioSwitch.h"
#include "game/scenes/settings/SettingsPanelScreen.h"
#include "game/scenes/settings/SettingsParts.h"

namespace game::scenes {

using engine::SceneObject;
using engine::TextAnchor;
using framework::CorvelSettingsPanel;

namespace {

// Boxes read left, bottom, right, top as fractions of the parent. The wide card covers 64% of the
// width and 76% of the height; the tall one 90% and 56%, which trades height for width on an
// upright screen.
constexpr Box WIDE_CARD{0.18f, 0.12f, 0.82f, 0.88f};
constexpr Box TALL_CARD{0.05f, 0.22f, 0.95f, 0.78f};

// The card of an optional panel: its title and a "Back" button that hides it again.
SceneObject& OptionalCard(SceneObject& root, const std::string& title, void (CorvelSettingsPanel::*hide)()) {
    // The card's boxes are fractions of the root, so the root has to fill its own parent for them
    // to mean fractions of the screen area.
    root.Transform().Stretch();
    SceneObject& card = settings::DimmedCard(root, "layer", WIDE_CARD, TALL_CARD);
    Fit(Label(card, "title", {0.06f, 0.84f, 0.94f, 0.96f}, title, 28, TextAnchor::MiddleLeft, Palette::ink, true), 20);
    // The builders receive only a root object, so the button captures just the member pointer and
    // looks the settings panel up at the moment of the press. If there is no panel then, the press
    // does nothing.
    engine::Button& back = AddButton(card, "backButton", {0.3f, 0.04f, 0.7f, 0.16f}, "Back", ButtonStyle::Secondary, [hide] {
        if (CorvelSettingsPanel* panel = CorvelSettingsPanel::instance.Get()) (panel->*hide)();
    });
    PressOnKey(back, engine::Key::Escape);
    // The caller adds its own content to the returned card. The title starts at 0.84 and the
    // button ends at 0.16, so content has to stay between those heights; the texts here use 0.2 to
    // 0.82.
    return card;
}

// One row: the caption takes the left 55% and the switch runs from 0.6 to 0.9 of the width.
void SwitchRow(SceneObject& card, const char* name, Box box, const char* caption, framework::AudioType type) {
    SceneObject& row = Area(card, name, box);
    Fit(Label(row, "caption", {0, 0, 0.55f, 1}, caption, 22, TextAnchor::MiddleLeft, Palette::ink, true), 15);
    engine::Slider& slider = AddSwitch(row, "switch", {0.6f, 0.05f, 0.9f, 0.95f}, "handle", "state", "Off", "On");
    // AudioSwitch subscribes to the slider in its OnCreate and reads both fields in its OnEnable,
    // so the type and the slider must be set before those run. Without the slider the row would
    // neither show nor store anything; with the wrong type it would change the other switch.
    auto& audioSwitch = row.AddComponent<AudioSwitch>();
    audioSwitch.audioType = type;
    audioSwitch.slider = slider;
}

void AdditionalSettings(SceneObject& root) {
    SceneObject& card = OptionalCard(root, "More settings", &CorvelSettingsPanel::HideAdditionalSettings);
    Fit(Label(card, "line", {0.06f, 0.7f, 0.94f, 0.82f}, "Switch the menu music or the sound effects off altogether.",
              17, TextAnchor::UpperLeft, Palette::muted),
        13);
    // The two rows are equally high, 0.18 of the card, with 0.04 between them, and the lower one
    // ends at 0.24, clear of the "Back" button.
    SwitchRow(card, "musicSwitchRow", {0.06f, 0.46f, 0.94f, 0.64f}, "Menu music", framework::AudioType::Music);
    SwitchRow(card, "soundSwitchRow", {0.06f, 0.24f, 0.94f, 0.42f}, "Sound effects", framework::AudioType::SoundEffect);
}

void AdditionalCredits(SceneObject& root) {
    SceneObject& card = OptionalCard(root, "Where the experiments come from", &CorvelSettingsPanel::HideAdditionalCredits);
    Fit(Label(card, "text", {0.06f, 0.2f, 0.94f, 0.82f},
              "Visual search: after the feature-integration studies of Anne Treisman and Garry Gelade (1980).\n"
              "Stroop colours: after John Ridley Stroop (1935).\n"
              "Word pairs: the implicit association test of Anthony Greenwald, Debbie McGhee and Jordan Schwartz "
              "(1998), scored with the D measure of Greenwald, Nosek and Banaji (2003).",
              22, TextAnchor::UpperLeft, Palette::ink),
        14);
}

void HowToPlay(SceneObject& root) {
    SceneObject& card = OptionalCard(root, "How to play", &CorvelSettingsPanel::HideHowToPlay);
    Fit(Label(card, "text", {0.06f, 0.2f, 0.94f, 0.82f},
              "1. Join your class with the portal code your teacher gives you, and pick a nickname.\n"
              "2. Choose an experiment in the menu.\n"
              "3. Read the short instructions, then answer every trial as quickly and as accurately as you can.\n"
              "4. At the end you see your results, and they are sent to your class.",
              22, TextAnchor::UpperLeft, Palette::ink),
        14);
}

}  // namespace

// Pairs each template name with its builder. A builder takes just the root to fill, and each one
// names its own hide method, so a new optional panel needs a name, a builder and a matching method
// on CorvelSettingsPanel.
void RegisterSettingsTemplates(engine::ObjectTemplates& templates) {
    templates.Register(ADDITIONAL_SETTINGS_TEMPLATE, AdditionalSettings);
    templates.Register(ADDITIONAL_CREDITS_TEMPLATE, AdditionalCredits);
    templates.Register(HOW_TO_PLAY_TEMPLATE, HowToPlay);
}

}  // namespace game::scenes
