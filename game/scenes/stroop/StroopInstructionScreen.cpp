// The instruction screen of the Stroop experiment, over the trial screen until the run starts:
// the two tasks to choose from (naming the ink, the default, or reading the word), each task's
// instructions in a few plain sentences with one example word in an ink that is not its own, the
// start button and the way back to the menu.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/SceneLinks.h"
#include "game/scenes/stroop/StroopScreens.h"
#include "game/stroop/ExperimentColours.h"
#include "game/stroop/OutlinedWord.h"
#include "game/stroop/StroopPatternController.h"

#include <functional>
#include <string>

namespace game::scenes::stroop {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// One task's fixed strings. The panel name becomes the name of the task's object under the card.
struct Task {
    const char* panel;
    const char* text;
    // Must agree with the example drawn in TaskPanel, the word "Blue" in red ink: naming the ink
    // gives Red, reading the word gives Blue. A change of the example needs both answers changed
    // too.
    const char* answer;
};

constexpr Task COLOUR_TASK{
    "colourInstruction",
    "Each word is printed in a coloured ink. Press the button of the ink colour, not of the word you read. "
    "Some words are upside down. There are 20 words: go as fast as you can, and try to get them right.",
    "Here you press Red."};
constexpr Task WORD_TASK{
    "wordInstruction",
    "Each word is printed in a coloured ink. Press the button of the colour the word says, whatever its ink. "
    "Some words are upside down. There are 20 words: go as fast as you can, and try to get them right.",
    "Here you press Blue."};

// A task's card: the sentences, and the example "Blue" in red ink with the answer under it.
SceneObject& TaskPanel(SceneObject& card, const Task& task) {
    SceneObject& panel = Area(card, task.panel);
    SceneObject& text = Area(panel, "text");
    // The first box is for landscape, the second for portrait. In landscape the text ends at 0.6
    // of the width and the example starts at 0.62 beside it; in portrait the text starts at 0.42
    // of the height and the example ends at 0.4 below it.
    Orient(text, {0.04f, 0.08f, 0.6f, 0.92f}, {0.06f, 0.42f, 0.94f, 0.95f});
    Fit(Label(text, "label", {}, task.text, 22, TextAnchor::MiddleLeft, Palette::ink), 17);
    SceneObject& example = Area(panel, "example");
    Orient(example, {0.62f, 0.08f, 0.96f, 0.92f}, {0.06f, 0.04f, 0.94f, 0.4f});
    Fill(example, Palette::backdrop, 14).SetRaycastTarget(false);
    SceneObject& wordObject = Area(example, "word", {0, 0.35f, 1, 1});
    auto& word = wordObject.AddComponent<OutlinedWord>();
    word.SetText("Blue");
    word.SetFontSize(64);
    word.outlineWidth = 1.5f;
    word.style.bold = true;
    word.alignment = TextAnchor::MiddleCenter;
    word.wrap = false;
    // Word and ink have to differ here, or both tasks would have the same answer and the example
    // would explain nothing.
    word.SetColor(InkOf(ExperimentColours::Red));
    word.SetRaycastTarget(false);
    Fit(Label(example, "answer", {0.04f, 0.05f, 0.96f, 0.35f}, task.answer, 22, TextAnchor::MiddleCenter, Palette::ink,
              true),
        17);
    return panel;
}

// A choice of task: a round mark that is filled on the chosen one, and the task's name.
SceneObject& Choice(SceneObject& screen, const std::string& name, const std::string& text, Box landscape, Box portrait,
                    std::function<void()> onClick) {
    engine::Button& button = AddButton(screen, name, {}, text, ButtonStyle::Secondary, std::move(onClick));
    SceneObject& object = button.Object();
    Orient(object, landscape, portrait, 4);
    // Moves the button's own label to start at 0.16 of the width, which leaves the left end to the
    // ring. The ring covers 18 to 46 units from the left edge, so a much narrower button would
    // bring the two together.
    object.FindPath("label")->Transform().SetAnchors({0.16f, 0}, {0.96f, 1});
    // The mark is three ellipses, each drawn over the last: an ink disc of 28 units, a paper disc
    // inset by 3 (22 across) that leaves a thin ring, and a dot inset by 7 (14 across). None is a
    // raycast target, so a press on the mark still reaches the button.
    SceneObject& ring = object.AddChild("ring");
    ring.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    ring.Transform().pivot = {0, 0.5f};
    ring.Transform().anchoredPosition = {18, 0};
    ring.Transform().sizeDelta = {28, 28};
    engine::Image& outer = Fill(ring, Palette::ink);
    outer.shape = engine::ImageShape::Ellipse;
    outer.SetRaycastTarget(false);
    SceneObject& hole = Area(ring, "hole", {}, 3);
    engine::Image& inner = Fill(hole, Palette::paper);
    inner.shape = engine::ImageShape::Ellipse;
    inner.SetRaycastTarget(false);
    // The dot starts visible on every choice, so the screen has to call MarkChosen once after
    // building them. MarkChosen finds it by the path "ring/chosen", which ties it to these two
    // names.
    SceneObject& dot = Area(ring, "chosen", {}, 7);
    engine::Image& filled = Fill(dot, Palette::primary);
    filled.shape = engine::ImageShape::Ellipse;
    filled.SetRaycastTarget(false);
    return object;
}

// Either pointer may be null, as the click handlers pass what their handles still hold, and the
// other mark is then still updated. An object that is passed must come from Choice, since the
// dot's lookup is not checked.
void MarkChosen(SceneObject* chosen, SceneObject* other) {
    if (chosen) chosen->FindPath("ring/chosen")->SetActive(true);
    if (other) other->FindPath("ring/chosen")->SetActive(false);
}

}  // namespace

// The controller must exist before this call, because it is given the two instruction panels and
// the buttons' handlers keep a handle to it.
void BuildInstructionScreen(SceneObject& canvas, StroopPatternController& controller) {
    SceneObject& screen = Screen(canvas, "instructionPanel");
    SceneObject& title = Area(screen, "title");
    Orient(title, {0.25f, 0.86f, 0.75f, 0.96f}, {0.1f, 0.86f, 0.9f, 0.92f});
    Label(title, "text", {}, "Stroop colours", 40, TextAnchor::MiddleCenter, Palette::ink, true);
    SceneObject& subtitle = Area(screen, "subtitle");
    Orient(subtitle, {0.1f, 0.78f, 0.9f, 0.84f}, {0.06f, 0.79f, 0.94f, 0.84f});
    Fit(Label(subtitle, "text", {}, "Choose what to answer, then press Start.", 22,
              TextAnchor::MiddleCenter, Palette::ink),
        17);

    SceneObject& card = Area(screen, "instructions");
    Orient(card, {0.1f, 0.2f, 0.9f, 0.62f}, {0.05f, 0.22f, 0.95f, 0.6f});
    Fill(card, Palette::paper, 20);
    Shadow(card, 14, 4, 0.15f);
    SceneObject& colourPanel = TaskPanel(card, COLOUR_TASK);
    SceneObject& wordPanel = TaskPanel(card, WORD_TASK);
    // Both panels lie on the same card, so only one may be active at a time. The colour task is
    // shown first, in step with the mark set on its choice below.
    wordPanel.SetActive(false);
    controller.colourInstruction = {&colourPanel};
    controller.wordInstruction = {&wordPanel};

    engine::Ref<StroopPatternController> model(&controller);
    // Each handler needs both choices, but the first is created before the second exists. Both
    // lambdas therefore share this pair, empty when captured and filled once both buttons are
    // built.
    auto refs = std::make_shared<std::pair<engine::Ref<SceneObject>, engine::Ref<SceneObject>>>();
    SceneObject& colourChoice = Choice(screen, "colourTask", "Name the ink colour", {0.1f, 0.65f, 0.495f, 0.76f},
                                       {0.1f, 0.7f, 0.9f, 0.77f}, [model, refs] {
                                           if (!model) return;
                                           // Called before the panels are switched, so the loops
                                           // below have the last word on which instructions show.
                                           model->Back();
                                           // The colour task's instructions again, in place of the word task's.
                                           for (auto& panel : model->colourInstruction)
                                               if (panel) panel->SetActive(true);
                                           for (auto& panel : model->wordInstruction)
                                               if (panel) panel->SetActive(false);
                                           MarkChosen(refs->first.Get(), refs->second.Get());
                                       });
    SceneObject& wordChoice = Choice(screen, "wordTask", "Read the word", {0.505f, 0.65f, 0.9f, 0.76f},
                                     {0.1f, 0.62f, 0.9f, 0.69f}, [model, refs] {
                                         if (!model) return;
                                         // Unlike the colour handler, this one switches no panels
                                         // itself; beyond this call it only moves the mark.
                                         model->SetTestType();
                                         MarkChosen(refs->second.Get(), refs->first.Get());
                                     });
    *refs = {&colourChoice, &wordChoice};
    MarkChosen(&colourChoice, &wordChoice);

    engine::Ref<SceneObject> self(&screen);
    // The screen is hidden, not destroyed, before the run is started, which uncovers the trial
    // screen behind it. The two handles are checked separately, so losing one does not stop the
    // other step.
    engine::Button& start = AddButton(screen, "startButton", {}, "Start", ButtonStyle::Primary, [model, self] {
        if (self) self->SetActive(false);
        if (model) model->SpawnExperiment();
    });
    Orient(start.Object(), {0.38f, 0.04f, 0.62f, 0.15f}, {0.2f, 0.1f, 0.8f, 0.17f});
    PressOnKey(start, engine::Key::Return);
    engine::Button& back = AddButton(screen, "startBackToMenu", {}, "Back to the menu", ButtonStyle::Secondary, OpenMenuScene);
    engine::RectTransform& t = back.Object().Transform();
    // Pinned to the top left corner at a fixed size in both orientations: 16 units in from each
    // edge, it covers 16 to 256 across and 16 to 72 down.
    t.SetAnchors({0, 1}, {0, 1});
    t.pivot = {0, 1};
    t.anchoredPosition = {16, -16};
    t.sizeDelta = {240, 56};
    PressOnKey(back, engine::Key::Escape);
}

}  // namespace game::scenes::stroop
