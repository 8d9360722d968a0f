// The start screen of the visual search: the two ready-made experiments, each with a line on what
// it shows, the two kinds of design, and the way back to the menu.
#include "engine/ui/Button.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/search/SearchScreens.h"
#include "game/search/designer/DefaultExperiment.h"
#include "game/search/designer/PatternSelect.h"

namespace game::scenes::search {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// One ready-made experiment as ReadyCard lays it out. The pointers are not owned: the string
// literals in BuildStartScreen outlive the struct, whereas text built at run time would have to be
// kept alive by its owner. Both boxes are fractions of the start panel.
struct Ready {
    const char* name;
    const char* title;
    const char* target;
    const char* distractors;
    const char* line;
    Box landscape;
    Box portrait;
};

// A card with the experiment's button and the line under it.
void ReadyCard(SceneObject& start, const Ready& ready) {
    // One name makes three: "simpleDefault" gives the card simpleDefaultCard, the button
    // simpleDefault and the text simpleDefaultLine, so names must differ between experiments.
    SceneObject& card = Area(start, std::string(ready.name) + "Card");
    Orient(card, ready.landscape, ready.portrait, 10);
    Fill(card, Palette::paper, 18);
    Shadow(card, 12, 3, 0.15f);
    // The callback is empty; what sets this button apart is the DefaultExperiment added to its own
    // object and filled below.
    engine::Button& button = AddButton(card, ready.name, {0, 0.45f, 1, 1}, ready.title, ButtonStyle::Primary, {});
    // The button takes the card's upper 55 percent, drawn in by 16 units at the left, right and
    // top but by 8 at the bottom, where the line's box begins.
    button.Object().Transform().SetOffsetMin({16, 8});
    button.Object().Transform().SetOffsetMax({-16, -16});
    auto& experiment = button.Object().AddComponent<DefaultExperiment>();
    experiment.target = ready.target;
    experiment.distractors = ready.distractors;
    experiment.trials = 40;
    Fit(Label(card, std::string(ready.name) + "Line", {0.06f, 0.04f, 0.94f, 0.45f}, ready.line, 24,
              TextAnchor::MiddleCenter, Palette::muted),
        16);
}

// As in ReadyCard the callback stays empty, and the kind travels in the PatternSelect on the
// button's object.
void KindButton(SceneObject& start, const char* name, const char* text, PatternType kind, Box landscape, Box portrait) {
    engine::Button& button = AddButton(start, name, {}, text, ButtonStyle::Secondary, {});
    Orient(button.Object(), landscape, portrait, 10);
    button.Object().AddComponent<PatternSelect>().myPattern = kind;
}

}  // namespace

// Unlike the trial and results builders, this one takes no model and leaves its panel active when
// it returns.
void BuildStartScreen(SceneObject& canvas) {
    SceneObject& start = Area(canvas, "startPanel");
    Label(start, "title", {0.05f, 0.87f, 0.95f, 0.97f}, "Visual search", 44, TextAnchor::MiddleCenter, Palette::ink, true);
    Fit(Label(start, "subtitle", {0.05f, 0.8f, 0.95f, 0.87f}, "Is the odd one out there? Answer as fast as you can.", 24,
              TextAnchor::MiddleCenter, Palette::muted),
        16);
    // Landscape puts the cards side by side, meeting at x = 0.5; portrait stacks them, meeting at
    // y = 0.6. Moving a shared edge means changing both entries.
    const Ready ready[] = {
        {"simpleDefault", "Simple", "M", "O", "An M among Os: the target pops out.", {0.04f, 0.45f, 0.5f, 0.79f},
         {0.06f, 0.6f, 0.94f, 0.79f}},
        {"hardDefault", "Hard", "T", "L", "A T among Ls: the target must be searched for.", {0.5f, 0.45f, 0.96f, 0.79f},
         {0.06f, 0.41f, 0.94f, 0.6f}},
    };
    for (const Ready& r : ready) ReadyCard(start, r);
    // The heading fills the strip between the cards and the kind buttons: 0.35 to 0.44 in
    // landscape, 0.33 to 0.4 in portrait.
    SceneObject& design = Area(start, "designTitle");
    Orient(design, {0.05f, 0.35f, 0.95f, 0.44f}, {0.05f, 0.33f, 0.95f, 0.4f});
    Label(design, "text", {}, "Or design your own experiment", 30, TextAnchor::MiddleCenter, Palette::ink, true);
    KindButton(start, "shapesDesign", "Shapes and colours", PatternType::Shapes, {0.04f, 0.18f, 0.5f, 0.34f},
               {0.06f, 0.22f, 0.94f, 0.32f});
    KindButton(start, "lettersDesign", "Letters and digits", PatternType::Alphanumeric, {0.5f, 0.18f, 0.96f, 0.34f},
               {0.06f, 0.12f, 0.94f, 0.22f});
    // Escape alone is bound here, since Return would have to pick among several choices.
    engine::Button& backToMenu = AddButton(start, "startBackToMenu", {}, "Back to the menu", ButtonStyle::Secondary, OpenMenu);
    PressOnKey(backToMenu, engine::Key::Escape);
    Orient(backToMenu.Object(),
           {0.35f, 0.02f, 0.65f, 0.12f}, {0.2f, 0.02f, 0.8f, 0.08f}, 4);
}

}  // namespace game::scenes::search
