// The screens before the headlines: which words to sort (the two variants, each with a line on
// what it sorts), then one optional question, which a student may skip.
#include "engine/ui/Button.h"
#include "game/iat/IatSetup.h"
#include "game/scenes/iat/IatScreens.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/SceneLinks.h"

namespace game::scenes::iat {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// Calls the setup through a handle, so that a late press does nothing.
std::function<void()> OnSetup(IatSetup& setup, std::function<void(IatSetup&)> step) {
    // The setup is captured as a handle and the step by value, so the returned function doesn't
    // depend on anything local to the builder that made it.
    engine::Ref<IatSetup> handle(&setup);
    return [handle, step] {
        if (IatSetup* live = handle.Get()) step(*live);
    };
}

void Heading(SceneObject& screen, const std::string& title, const std::string& line) {
    SceneObject& heading = Area(screen, "heading");
    Orient(heading, {0.05f, 0.76f, 0.95f, 0.96f}, {0.05f, 0.7f, 0.95f, 0.86f});
    Fit(Label(heading, "title", {0, 0.5f, 1, 1}, title, 40, TextAnchor::MiddleCenter, Palette::ink, true), 28);
    Fit(Label(heading, "subtitle", {0, 0, 1, 0.42f}, line, 22, TextAnchor::MiddleCenter, Palette::muted), 17);
}

// One row of the table in BuildVariantScreen. The name becomes the name of the button, and with
// "Card" or "Line" added, those of the card and its text.
struct Variant {
    const char* name;
    const char* title;
    const char* line;
    TypeOfIAT variant;
    Box landscape;
    Box portrait;
};

void VariantCard(SceneObject& screen, IatSetup& setup, const Variant& v) {
    SceneObject& card = Area(screen, std::string(v.name) + "Card");
    Orient(card, v.landscape, v.portrait, 8);
    Fill(card, Palette::paper, 18);
    Shadow(card, 12, 3, 0.15f);
    // Copied out of the row, because the table is a local array that is gone by the time the
    // button is pressed. Capturing v by reference would leave the action reading dead memory.
    const TypeOfIAT variant = v.variant;
    engine::Button& button = AddButton(card, v.name, {0, 0.5f, 1, 1}, v.title, ButtonStyle::Primary,
                                       OnSetup(setup, [variant](IatSetup& s) { s.ChooseVariant(variant); }));
    // The button fills the upper half of the card, less 16 units at the top and sides and 8 below,
    // so the card shows as a frame around it.
    button.Object().Transform().SetOffsetMin({16, 8});
    button.Object().Transform().SetOffsetMax({-16, -16});
    Fit(Label(card, std::string(v.name) + "Line", {0.06f, 0.06f, 0.94f, 0.48f}, v.line, 22, TextAnchor::MiddleCenter,
              Palette::muted),
        17);
}

void BuildVariantScreen(SceneObject& canvas, IatSetup& setup) {
    SceneObject& screen = Screen(canvas, "variantPanel");
    Heading(screen, "Word pairs", "Sort words into groups as fast as you can. First choose the words.");
    const Variant variants[] = {
        {"scienceVariant", "Science and arts", "School subjects, with words for boys and girls, men and women.",
         TypeOfIAT::science, {0.06f, 0.34f, 0.49f, 0.72f}, {0.06f, 0.45f, 0.94f, 0.65f}},
        {"careerVariant", "Career and family", "Words about work and home, with boys' and girls' names.",
         TypeOfIAT::career, {0.51f, 0.34f, 0.94f, 0.72f}, {0.06f, 0.23f, 0.94f, 0.43f}},
    };
    for (const Variant& v : variants) VariantCard(screen, setup, v);
    engine::Button& backToMenu = AddButton(screen, "variantBackToMenu", {}, "Back to the menu", ButtonStyle::Secondary, OpenMenuScene);
    PressOnKey(backToMenu, engine::Key::Escape);
    Orient(backToMenu.Object(),
           {0.35f, 0.04f, 0.65f, 0.14f}, {0.2f, 0.05f, 0.8f, 0.11f});
    setup.variantPanel = &screen;
}

void BuildGenderScreen(SceneObject& canvas, IatSetup& setup) {
    SceneObject& screen = Screen(canvas, "genderPanel");
    Heading(screen, "Which describes you?",
            "You can skip this question. Your answer only helps your teacher compare groups.");
    const struct {
        const char* name;
        const char* text;
        int gender;
        Box landscape;
        Box portrait;
    } answers[] = {
        {"genderGirl", "Girl", 1, {0.2f, 0.5f, 0.49f, 0.66f}, {0.1f, 0.56f, 0.9f, 0.64f}},
        {"genderBoy", "Boy", 2, {0.51f, 0.5f, 0.8f, 0.66f}, {0.1f, 0.46f, 0.9f, 0.54f}},
        {"genderOther", "Another answer", 3, {0.2f, 0.32f, 0.49f, 0.48f}, {0.1f, 0.36f, 0.9f, 0.44f}},
        {"genderNotSay", "I'd rather not say", 0, {0.51f, 0.32f, 0.8f, 0.48f}, {0.1f, 0.26f, 0.9f, 0.34f}},
    };
    for (const auto& a : answers) {
        const int gender = a.gender;
        Orient(AddButton(screen, a.name, {}, a.text, ButtonStyle::Secondary,
                         OnSetup(setup, [gender](IatSetup& s) { s.ChooseGender(gender); }))
                   .Object(),
               a.landscape, a.portrait, 4);
    }
    engine::Ref<SceneObject> self(&screen);
    engine::Ref<IatSetup> handle(&setup);
    engine::Button& back = AddButton(screen, "genderBack", {}, "Back", ButtonStyle::Secondary, [self, handle] {
        if (self) self->SetActive(false);
        if (handle && handle->variantPanel) handle->variantPanel->SetActive(true);
    });
    PressOnKey(back, engine::Key::Escape);
    Orient(back.Object(),
           {0.04f, 0.04f, 0.24f, 0.14f}, {0.06f, 0.05f, 0.46f, 0.11f});
    Orient(AddButton(screen, "genderSkip", {}, "Skip", ButtonStyle::Secondary,
                     OnSetup(setup, [](IatSetup& s) { s.ChooseGender(0); }))
               .Object(),
           {0.76f, 0.04f, 0.96f, 0.14f}, {0.54f, 0.05f, 0.94f, 0.11f});
    setup.genderPanel = &screen;
    screen.SetActive(false);
}

}  // namespace

// Makes both screens as siblings on the canvas. Each is opaque and covers the full area, so one
// has to be hidden while the other is in use.
void BuildSetupScreens(SceneObject& canvas, IatSetup& setup) {
    BuildVariantScreen(canvas, setup);
    BuildGenderScreen(canvas, setup);
}

}  // namespace game::scenes::iat
