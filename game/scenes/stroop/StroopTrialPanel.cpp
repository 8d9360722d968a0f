// The trial screen of the Stroop experiment: the word large in the middle, the feedback mark under
// it, and the six answer buttons in two rows of three along the bottom edge, where thumbs reach
// them, in the same place on every trial. Each button names its colour in dark text on a white
// face with a small swatch, so that the buttons are not themselves colour words in coloured ink;
// the key that answers as the button is shown in its corner. A quiet progress line and a way back
// that asks first sit in the top band.
#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/kit/TrialInProgress.h"
#include "game/scenes/kit/KeyCapShown.h"
#include "game/scenes/kit/StopRunDialog.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/stroop/StroopScreens.h"
#include "game/stroop/ExperimentColours.h"
#include "game/stroop/OutlinedWord.h"
#include "game/stroop/StroopPatternController.h"
#include "game/stroop/StroopResponse.h"
#include "game/stroop/StroopTrialProgress.h"

#include <string>

namespace game::scenes::stroop {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

constexpr float WORD_SIZE = 120;  // legible at arm's length on a tablet
constexpr float BUTTON_GAP = 8;

// The box of the answer row of three, of the whole answer area; row 0 is the upper one.
Box ButtonBox(int index) {
    const int row = index / 3;
    const int column = index % 3;
    const float x = static_cast<float>(column) / 3;
    const float y = row == 0 ? 0.5f : 0.0f;
    return {x, y, x + 1.0f / 3, y + 0.5f};
}

engine::Button& AnswerButton(SceneObject& answers, ExperimentColours colour) {
    const int index = static_cast<int>(colour);
    const std::string name(ColourName(colour));
    std::string field = name;
    field[0] = static_cast<char>(field[0] - 'A' + 'a');
    SceneObject& object = Area(answers, field + "Button", ButtonBox(index), BUTTON_GAP / 2);
    // A flat face: a drop shadow under each of six buttons would double the cost of a trial frame.
    Fill(object, Palette::quiet, 16);
    object.AddComponent<engine::Inset>();
    engine::Button& button = object.AddComponent<engine::Button>();
    SceneObject& swatch = object.AddChild("swatch");
    swatch.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    swatch.Transform().pivot = {0, 0.5f};
    swatch.Transform().anchoredPosition = {16, 0};
    swatch.Transform().sizeDelta = {28, 28};
    Fill(swatch, InkOf(colour), 6).SetRaycastTarget(false);
    Fit(Label(object, "label", {0, 0, 1, 1}, name, 28, TextAnchor::MiddleCenter, Palette::ink, true), 17).wrap = false;
    object.FindPath("label")->Transform().SetOffsetMin({52, 0});
    object.FindPath("label")->Transform().SetOffsetMax({-16, 0});
    // In the top corner, out of the way of the colour's name.
    SceneObject& key = object.AddChild("key");
    key.Transform().SetAnchors({1, 1}, {1, 1});
    key.Transform().pivot = {1, 1};
    key.Transform().anchoredPosition = {-8, -8};
    key.Transform().sizeDelta = {28, 28};
    Fill(key, Palette::paper, 6).SetRaycastTarget(false);
    Label(key, "text", {}, std::to_string(index + 1), 17, TextAnchor::MiddleCenter, Palette::ink, true);
    ShowOnKeyboardOnly(object, key);
    return button;
}

void AnswerButtons(SceneObject& game, StroopResponse& response) {
    SceneObject& answers = Area(game, "answers");
    Orient(answers, {0.02f, 0.02f, 0.98f, 0.33f}, {0.03f, 0.03f, 0.97f, 0.27f});
    engine::Ref<engine::Button>* fields[] = {&response.redButton,   &response.blueButton,   &response.purpleButton,
                                             &response.greenButton, &response.orangeButton, &response.blackButton};
    for (int i = 0; i < COLOUR_COUNT; ++i) *fields[i] = &AnswerButton(answers, static_cast<ExperimentColours>(i));
}

void TopBand(SceneObject& game, SceneObject& stopDialog) {
    AddStopButton(game, "stopButton", stopDialog);
    SceneObject& progress = Area(game, "progress");
    Orient(progress, {0.3f, 0.88f, 0.7f, 0.97f}, {0.25f, 0.9f, 0.75f, 0.97f});
    Label(progress, "text", {}, "", 22, TextAnchor::MiddleCenter, Palette::ink);
    progress.FindPath("text")->AddComponent<StroopTrialProgress>();
}

}  // namespace

StroopPatternController& BuildTrialPanel(SceneObject& canvas, StroopResponse& response, SceneObject& stopDialog) {
    SceneObject& game = Area(canvas, "gamePanel");
    // No fill of its own: the canvas behind it has the trial colour, and one full-screen fill less
    // is a good part of a trial frame's time.
    game.SetTag(StroopPatternController::PANEL_TAG);
    game.AddComponent<framework::TrialInProgress>();

    SceneObject& wordArea = Area(game, "wordArea");
    Orient(wordArea, {0.1f, 0.52f, 0.9f, 0.82f}, {0.05f, 0.54f, 0.95f, 0.72f});
    SceneObject& wordObject = Area(wordArea, "word");
    // The pivot at the centre: an upside-down word turns about it and stays where it was.
    wordObject.Transform().pivot = {0.5f, 0.5f};
    auto& word = wordObject.AddComponent<OutlinedWord>();
    word.SetFontSize(WORD_SIZE);
    word.style.bold = true;
    word.alignment = TextAnchor::MiddleCenter;
    word.wrap = false;
    word.SetRaycastTarget(false);
    auto& controller = word.Object().AddComponent<StroopPatternController>();
    response.text = &word;

    SceneObject& markArea = Area(game, "markArea");
    Orient(markArea, {0.4f, 0.35f, 0.6f, 0.51f}, {0.3f, 0.39f, 0.7f, 0.52f});
    SceneObject& mark = markArea.AddChild("image");
    mark.Transform().sizeDelta = {96, 96};
    engine::Image& image = mark.AddComponent<engine::Image>();
    image.SetColor(StroopResponse::CLEARED_MARK);
    image.preserveAspect = true;
    image.SetRaycastTarget(false);
    response.image = &image;

    AnswerButtons(game, response);
    TopBand(game, stopDialog);
    return controller;
}

}  // namespace game::scenes::stroop
