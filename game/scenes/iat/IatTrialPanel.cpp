// The trial panel of the IAT: the word large in the centre, the category labels in the two top
// corners, the red X under the word after a wrong press, and two big answer buttons at the
// bottom edges, each with its labels and its key (E left, I right). The instruction panel covers
// it at the start of every part; its ready button starts the part's first trial, so that no
// trial's clock runs while the student reads.
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "framework/kit/TrialInProgress.h"
#include "game/iat/IAPatternController.h"
#include "game/iat/IatAnswerButton.h"
#include "game/iat/IatProgress.h"
#include "game/iat/IatSetup.h"
#include "game/scenes/iat/IatScreens.h"
#include "game/scenes/kit/KeyCapShown.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/StopRunDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::scenes::iat {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// Shared by the answer buttons and the letters on their key caps, so that a letter looks cut out
// of its cap.
constexpr engine::Color ANSWER_COLOUR{0.09f, 0.36f, 0.45f, 1};

// A white X with soft edges, tinted red by its image.
std::shared_ptr<engine::Sprite> CrossSprite() {
    constexpr int SIZE = 96;
    constexpr float HALF_WIDTH = 7.5f;
    // All bytes start at 255, which makes each pixel opaque white. The loop below then writes only
    // the fourth byte, the alpha, so the soft edges blend without a dark rim.
    std::vector<unsigned char> pixels(SIZE * SIZE * 4, 255);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Measured at the centre of the pixel, which keeps the cross symmetric.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float inset = 14;
            // Cuts the arms off square, with limits at 6.5 and 89.5. Pixels 7 to 88 pass on each
            // axis, which leaves a clear border of seven pixels on all sides.
            const bool inside = px > inset - HALF_WIDTH && px < SIZE - inset + HALF_WIDTH && py > inset - HALF_WIDTH &&
                                py < SIZE - inset + HALF_WIDTH;
            // Distances from the pixel to the two diagonals of the square. A flip from top to
            // bottom only swaps them, so the picture is the same whichever row comes first.
            const float d1 = std::fabs(px - py) / std::sqrt(2.0f);
            const float d2 = std::fabs(px + py - SIZE) / std::sqrt(2.0f);
            // The nearer diagonal decides. Alpha is full up to a distance of 7 and falls to 0 at
            // 8, a soft edge one pixel wide. Pixel (58, 48) is about 7.07 and 7.78 away, so its
            // alpha is about 0.93, stored as 236.
            const float alpha = inside ? std::clamp(HALF_WIDTH + 0.5f - std::min(d1, d2), 0.0f, 1.0f) : 0.0f;
            pixels[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] = static_cast<unsigned char>(alpha * 255);
        }
    }
    return engine::Sprite::FromPixels(SIZE, SIZE, pixels.data());
}

// The outer box takes the place for each orientation and the label inside follows it. Text is
// aligned to the outer side of the screen, away from the word.
engine::Text& CornerLabel(SceneObject& panel, const std::string& name, Box landscape, Box portrait, bool left) {
    SceneObject& box = Area(panel, name + "Box");
    Orient(box, landscape, portrait);
    engine::Text& text = Fit(Label(box, name, {}, "", 28, left ? TextAnchor::UpperLeft : TextAnchor::UpperRight,
                                   Palette::ink),
                             17);
    return text;
}

// Builds one answer button and returns its label, which the caller stores in the controller. No
// action is passed to the button here: IatAnswerButton sits on the same object and is told which
// side it stands for.
engine::Text& AnswerButton(SceneObject& answers, const std::string& name, bool isLeft, Box landscape, Box portrait,
                           const std::string& labelName) {
    SceneObject& object = Area(answers, name);
    Orient(object, landscape, portrait);
    Fill(object, ANSWER_COLOUR, 20);
    Shadow(object, 10, 3, 0.2f);
    object.AddComponent<engine::Inset>();
    object.AddComponent<engine::Button>();
    object.AddComponent<IatAnswerButton>().isLeft = isLeft;
    engine::Text& label = Fit(Label(object, labelName, {0.1f, 0.08f, 0.9f, 0.92f}, "", 22, TextAnchor::MiddleCenter,
                                    Palette::paper),
                              17);
    // The key in a small cap at the button's outer top corner.
    SceneObject& key = object.AddChild(name + "Key");
    // Anchor and pivot share the button's outer top corner, so the offset below is the gap from
    // that corner. Its sign flips with the side: 10 units right on the left button, 10 units left
    // on the right one.
    key.Transform().SetAnchors({isLeft ? 0.0f : 1.0f, 1}, {isLeft ? 0.0f : 1.0f, 1});
    key.Transform().pivot = {isLeft ? 0.0f : 1.0f, 1};
    key.Transform().anchoredPosition = {isLeft ? 10.0f : -10.0f, -10};
    key.Transform().sizeDelta = {44, 44};
    Fill(key, Palette::paper, 8).SetRaycastTarget(false);
    Label(key, "text", {}, isLeft ? "E" : "I", 22, TextAnchor::MiddleCenter, ANSWER_COLOUR, true);
    ShowOnKeyboardOnly(object, key);
    return label;
}

// Covers the trial screen between parts. It must be built after the word and the answers, since a
// later sibling is drawn over earlier ones.
void InstructionPanel(SceneObject& trials, IAPatternController& controller) {
    SceneObject& panel = Area(trials, "panel");
    Fill(panel, Palette::backdrop);
    SceneObject& card = Area(panel, "card");
    Orient(card, {0.14f, 0.05f, 0.86f, 0.95f}, {0.05f, 0.12f, 0.95f, 0.88f});
    Fill(card, Palette::paper, 20);
    Shadow(card, 14, 4, 0.15f);
    controller.testInstructions1 =
        &Fit(Label(card, "testInstructions1", {0.06f, 0.84f, 0.94f, 0.97f}, "", 40, TextAnchor::MiddleCenter, Palette::ink, true), 28);
    controller.testInstructions2 =
        &Fit(Label(card, "testInstructions2", {0.07f, 0.24f, 0.93f, 0.82f}, "", 22, TextAnchor::MiddleCenter, Palette::ink), 17);
    // These two share a thin strip from 0.2 to 0.24, split in the middle, between the main text
    // and the ready button, whose top is at 0.17.
    controller.testInstructions3 = &Label(card, "testInstructions3", {0.07f, 0.2f, 0.5f, 0.24f}, "", 17);
    controller.testInstructions4 = &Label(card, "testInstructions4", {0.5f, 0.2f, 0.93f, 0.24f}, "", 17);
    engine::Ref<SceneObject> shown(&panel);
    engine::Ref<IAPatternController> handle(&controller);
    engine::Button& ready = AddButton(card, "readyButton", {0.3f, 0.04f, 0.7f, 0.17f}, "I'm ready", ButtonStyle::Primary,
                                      [shown, handle] {
                                          // The order matters: the instructions go first, then the
                                          // answers appear, and only then does the trial start, so
                                          // a student never faces a running trial with its buttons
                                          // hidden. If the controller is gone, the press only
                                          // closes the panel.
                                          if (shown) shown->SetActive(false);
                                          if (!handle) return;
                                          if (handle->button) handle->button->SetActive(true);
                                          handle->SpawnExperiment();
                                      });
    PressOnKey(ready, engine::Key::Return);
    controller.panel = &panel;
    panel.SetActive(false);
}

}  // namespace

void BuildTrialPanel(SceneObject& canvas, IAPatternController& controller, IatSetup& setup, SceneObject& stopDialog) {
    SceneObject& trials = Screen(canvas, "panel2");
    trials.AddComponent<framework::TrialInProgress>();
    controller.cornerInstruct = &CornerLabel(trials, "cornerInstruct", {0.03f, 0.58f, 0.4f, 0.82f},
                                             {0.04f, 0.74f, 0.48f, 0.9f}, true);
    controller.cornerInstruct2 = &CornerLabel(trials, "cornerInstruct2", {0.6f, 0.58f, 0.97f, 0.82f},
                                              {0.52f, 0.74f, 0.96f, 0.9f}, false);
    SceneObject& progress = Area(trials, "progress");
    Orient(progress, {0.3f, 0.9f, 0.7f, 0.97f}, {0.22f, 0.93f, 0.78f, 0.98f});
    Label(progress, "text", {}, "", 17, TextAnchor::MiddleCenter, Palette::muted).Object().AddComponent<IatProgress>();
    controller.word = &Fit(Label(trials, "word", {0.08f, 0.46f, 0.92f, 0.62f}, "", 56, TextAnchor::MiddleCenter,
                                 Palette::ink, true),
                           28);
    SceneObject& mark = Area(trials, "errorMark");
    mark.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    mark.Transform().anchoredPosition = {0, -90};
    mark.Transform().sizeDelta = {88, 88};
    engine::Image& cross = mark.AddComponent<engine::Image>();
    cross.preserveAspect = true;
    cross.SetRaycastTarget(false);
    controller.image = &cross;
    controller.sprite = CrossSprite();
    mark.SetActive(false);
    SceneObject& answers = Area(trials, "answers");
    controller.cornerInstruct3 = &AnswerButton(answers, "leftButton", true, {0.02f, 0.04f, 0.32f, 0.28f},
                                               {0.03f, 0.03f, 0.485f, 0.2f}, "cornerInstruct3");
    controller.cornerInstruct4 = &AnswerButton(answers, "rightButton", false, {0.68f, 0.04f, 0.98f, 0.28f},
                                               {0.515f, 0.03f, 0.97f, 0.2f}, "cornerInstruct4");
    controller.button = &answers;
    answers.SetActive(false);
    InstructionPanel(trials, controller);
    AddStopButton(trials, "trialStop", stopDialog);
    controller.panel2 = &trials;
    setup.trialPanel = &trials;
    trials.SetActive(false);
}

}  // namespace game::scenes::iat
