// The trial panel of the visual search: a summary of the design with the begin button, then the
// symbols of each trial and the two answer buttons in the bottom corners, where a thumb reaches
// them in both orientations (F and J on a keyboard). Between them, in the bottom band that
// placement keeps free of symbols, a quiet progress line and the stop button, which asks first.
#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/kit/TrialInProgress.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/StopRunDialog.h"
#include "game/scenes/search/MixedDistractors.h"
#include "game/scenes/search/SearchScreens.h"
#include "game/scenes/search/SearchTrialProgress.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"
#include "game/search/trials/BackToSelection.h"
#include "game/search/trials/BeginExperiment.h"
#include "game/search/trials/PatternPosition.h"
#include "game/search/trials/PlayerResponse.h"
#include "game/search/trials/ShowExpInfo.h"

namespace game::scenes::search {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// Symbols keep their lower edges SYMBOL_SIZE / 2 above the band; the buttons stay below that.
constexpr float ANSWER_HEIGHT = 84;
// A phone held upright is 640 to 660 canvas units wide (390x844 is 653): two answer buttons and the
// stop button between them fit with a margin on each side of each.
constexpr float ANSWER_WIDTH = 225;
constexpr float ANSWER_MARGIN = 10;
constexpr float STOP_WIDTH = 150;
constexpr float STOP_HEIGHT = 52;
constexpr float NARROWEST_UPRIGHT = 640;
static_assert(2 * (ANSWER_MARGIN + ANSWER_WIDTH) + STOP_WIDTH + 2 * ANSWER_MARGIN <= NARROWEST_UPRIGHT);
constexpr float PROGRESS_HEIGHT = 26;
constexpr float PROGRESS_GAP = 14;  // the progress line clear of the stop button under it, also on a small phone
static_assert(ANSWER_MARGIN + ANSWER_HEIGHT <= PatternPosition::BOTTOM_BAND + SYMBOL_SIZE / 2);
static_assert(ANSWER_MARGIN + STOP_HEIGHT + PROGRESS_GAP + PROGRESS_HEIGHT <= PatternPosition::BOTTOM_BAND + SYMBOL_SIZE / 2);

void Captions(SceneObject& summary, ShowExpInfo& info) {
    Label(summary, "targetCaption", {0.04f, 0.72f, 0.4f, 0.9f}, "Find", 26, TextAnchor::MiddleCenter, Palette::muted, true);
    Label(summary, "distractorCaption", {0.44f, 0.72f, 0.96f, 0.9f}, "Among", 26, TextAnchor::MiddleCenter,
          Palette::muted, true);
    Label(summary, "trialsCaption", {0.04f, 0.05f, 0.5f, 0.25f}, "Trials:", 26, TextAnchor::MiddleRight, Palette::muted);
    info.trials = &Label(summary, "trials", {0.52f, 0.05f, 0.96f, 0.25f}, "", 26, TextAnchor::MiddleLeft, Palette::ink, true);
}

void AlphaSummary(SceneObject& card, BeginExperiment& begin) {
    SceneObject& alpha = Area(card, "alphaBeginning");
    auto& info = alpha.AddComponent<ShowExpInfo>();
    Captions(alpha, info);
    info.aTarg = &Label(alpha, "aTarg", {0.04f, 0.28f, 0.4f, 0.72f}, "", 64, TextAnchor::MiddleCenter, Palette::ink, true);
    info.aDist = &Fit(Label(alpha, "aDist", {0.44f, 0.28f, 0.96f, 0.72f}, "", 48, TextAnchor::MiddleCenter, Palette::ink, true), 20);
    begin.alphaBeginning = &alpha;
}

void ShapesSummary(SceneObject& card, BeginExperiment& begin) {
    SceneObject& shapes = Area(card, "shapesBeginning");
    auto& info = shapes.AddComponent<ShowExpInfo>();
    Captions(shapes, info);
    SceneObject& targetBox = Area(shapes, "targetBox", {0.04f, 0.28f, 0.4f, 0.72f});
    SceneObject& distractorBox = Area(shapes, "distractorBox", {0.44f, 0.28f, 0.96f, 0.72f});
    SceneObject& target = Pin(targetBox, "sTarg", {0.5f, 0.5f}, {0, 0}, {80, 80});
    target.AddComponent<engine::Image>().SetRaycastTarget(false);
    info.sTarg = &target.AddComponent<Shape>();
    // The trials show three kinds around the target: the chosen one, and the two that share one
    // feature with the target (its colour, or its shape).
    SceneObject& distractor = Pin(distractorBox, "sDist", {0.5f, 0.5f}, {-84, 0}, {64, 64});
    distractor.AddComponent<engine::Image>().SetRaycastTarget(false);
    info.sDist = &distractor.AddComponent<Shape>();
    auto& mixed = distractorBox.AddComponent<MixedDistractors>();
    for (const auto& [name, x] : {std::pair{"sameColour", 0.0f}, std::pair{"sameShape", 84.0f}}) {
        SceneObject& kind = Pin(distractorBox, name, {0.5f, 0.5f}, {x, 0}, {64, 64});
        kind.AddComponent<engine::Image>().SetRaycastTarget(false);
        (std::string(name) == "sameColour" ? mixed.sameColour : mixed.sameShape) = &kind.AddComponent<Shape>();
    }
    begin.shapesBeginning = &shapes;
}

// Everything shown before the first trial; the begin button takes it all away and brings the
// answer buttons, which would otherwise answer a trial that has not been shown.
void Intro(SceneObject& game, SearchPatternController& model, SceneObject& answers) {
    SceneObject& intro = Area(game, "intro");
    auto& begin = intro.AddComponent<BeginExperiment>();
    SceneObject& card = Area(intro, "summary");
    // On a tall screen the introduction sits on the middle of its height, not under its top.
    Orient(card, {0.25f, 0.3f, 0.75f, 0.86f}, {0.08f, 0.36f, 0.92f, 0.66f});
    Fill(card, Palette::paper, 20);
    Shadow(card, 14, 4, 0.15f);
    AlphaSummary(card, begin);
    ShapesSummary(card, begin);
    SceneObject& help = Area(intro, "howTo");
    Orient(help, {0.13f, 0.86f, 0.87f, 0.98f}, {0.08f, 0.68f, 0.92f, 0.8f});
    Fit(Label(help, "text", {},
              "Each trial shows a set of symbols. Press Present (F) if the target is among them, Absent (J) if it "
              "is not.",
              24, TextAnchor::MiddleCenter, Palette::ink),
        16);
    engine::Ref<SceneObject> shown(&answers);
    engine::Button& beginButton = AddButton(intro, "beginButton", {}, "Begin", ButtonStyle::Success, [shown] {
        if (shown) shown->SetActive(true);
    });
    Orient(beginButton.Object(), {0.38f, 0.14f, 0.62f, 0.27f}, {0.25f, 0.24f, 0.75f, 0.32f});
    PressOnKey(beginButton, engine::Key::Return);
    engine::Button& back = AddButton(intro, "backToSelection", {}, "Back", ButtonStyle::Secondary, {});
    PressOnKey(back, engine::Key::Escape);
    SceneObject& backObject = back.Object();
    backObject.Transform().SetAnchors({0, 1}, {0, 1});
    backObject.Transform().pivot = {0, 1};
    backObject.Transform().anchoredPosition = {12, -12};
    backObject.Transform().sizeDelta = {120, 60};
    auto& backToSelection = backObject.AddComponent<BackToSelection>();
    backToSelection.myPanel = &game;
    backToSelection.select = model.selectTarget;
}

void AnswerButton(SceneObject& answers, const std::string& name, const std::string& text, engine::Vec2 anchor,
                  engine::Color colour, bool isPositive, engine::Key key, const std::string& keyName) {
    const engine::Vec2 position{anchor.x == 0 ? ANSWER_MARGIN : -ANSWER_MARGIN, ANSWER_MARGIN};
    SceneObject& object = Pin(answers, name, anchor, position, {ANSWER_WIDTH, ANSWER_HEIGHT});
    Fill(object, colour, 18);
    Shadow(object, 10, 3, 0.2f);
    object.AddComponent<engine::Inset>();
    engine::Button& button = object.AddComponent<engine::Button>();
    Label(object, "label", {}, text, 32, TextAnchor::MiddleCenter, Palette::paper, true);
    object.AddComponent<PlayerResponse>().isPositive = isPositive;
    // The key that answers the same, in the top corner.
    SceneObject& badge = Pin(object, "key", {1, 1}, {-8, -8}, {30, 30});
    Fill(badge, Palette::paper, 6).SetRaycastTarget(false);
    Label(badge, "text", {}, keyName, 18, TextAnchor::MiddleCenter, Palette::ink, true);
    AnswerOnKey(button, key);
}

// The progress line and the stop button between the answer buttons; stopping asks first.
void StopAndProgress(SceneObject& canvas, SceneObject& answers) {
    SceneObject& dialog = AddStopRunDialog(canvas, OpenMenu);
    engine::RectTransform& t = AddStopButton(answers, "stopButton", dialog).Transform();
    t.SetAnchors({0.5f, 0}, {0.5f, 0});
    t.pivot = {0.5f, 0};
    t.anchoredPosition = {0, ANSWER_MARGIN};
    t.sizeDelta = {STOP_WIDTH, STOP_HEIGHT};
    SceneObject& progress = Pin(answers, "progress", {0.5f, 0}, {0, ANSWER_MARGIN + STOP_HEIGHT + PROGRESS_GAP}, {STOP_WIDTH, PROGRESS_HEIGHT});
    progress.Transform().pivot = {0.5f, 0};
    Label(progress, "text", {}, "", 18, TextAnchor::MiddleCenter, Palette::muted).Object().AddComponent<SearchTrialProgress>();
}

}  // namespace

void BuildTrialPanel(SceneObject& canvas, SearchPatternController& model) {
    SceneObject& game = Screen(canvas, "gamePanel");
    // The placement area is the whole screen around this panel's centre.
    Area(game, "experimentPanel").SetTag("ExperimentPanel");
    Pin(game, "spawn", {0.5f, 0.5f}, {0, 0}, {10, 10}).SetTag("Spawn");
    SceneObject& answers = Area(game, "image");
    answers.AddComponent<framework::TrialInProgress>();
    AnswerButton(answers, "presentButton", "Present", {0, 0}, PRESENT_COLOUR, true, engine::Key::F, "F");
    AnswerButton(answers, "absentButton", "Absent", {1, 0}, ABSENT_COLOUR, false, engine::Key::J, "J");
    answers.SetActive(false);
    Intro(game, model, answers);
    StopAndProgress(canvas, answers);
    model.gamePanel = &game;
    model.image = &answers;
    game.SetActive(false);
}

}  // namespace game::scenes::search
