/*
 * Builds the visual search scene as one tree of objects and registers the templates copied into it
 * while it runs. The model sits on the canvas root; the screen builders hang their panels below it
 * and store pointers to them in the model, through which other components open and close screens.
 * The design, trial and results panels are switched off once built, leaving the start screen
 * showing. Build order matters, because the trial panel copies a pointer that the design screens
 * must already have stored. Some names and tags given here are lookup keys elsewhere, so renaming
 * an object can break code far from its builder.
 */
#include "game/search/PatternRecognitionScene.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"
#include "game/search/AlphaNumericPatternController.h"
#include "game/search/BackButton.h"
#include "game/search/BackToSelection.h"
#include "game/search/BeginExperiment.h"
#include "game/search/ButtonBinding.h"
#include "game/search/ButtonGroup.h"
#include "game/search/Colors.h"
#include "game/search/DefaultExperiment.h"
#include "game/search/DetermineSelect.h"
#include "game/search/DetermineTitleText.h"
#include "game/search/DisplayResults.h"
#include "game/search/DisplayTrialValue.h"
#include "game/search/LoadExperiments.h"
#include "game/search/NameExperiment.h"
#include "game/search/PatternPosition.h"
#include "game/search/PatternSelect.h"
#include "game/search/PlayerResponse.h"
#include "game/search/SPDataController.h"
#include "game/search/SavedExperiment.h"
#include "game/search/SearchPatternController.h"
#include "game/search/SearchSceneKit.h"
#include "game/search/SelectAlphaDistractors.h"
#include "game/search/SelectAlphaTarget.h"
#include "game/search/SelectColour.h"
#include "game/search/SelectShape.h"
#include "game/search/SelectorDescription.h"
#include "game/search/Shape.h"
#include "game/search/ShapePatternController.h"
#include "game/search/ShowExpInfo.h"

namespace game {

using namespace kit;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Both symbol templates use this size, so letters and shapes take up equal room when they are
// placed.
constexpr Vec2 SYMBOL{56, 56};
// Symbol counts in the left-to-right order of the results chart. The chart loop runs over exactly
// four entries and appends a pair of bars for each, so a change of length must be carried through
// to that loop and its spacing.
constexpr int SET_SIZES[] = {4, 8, 16, 32};

// Returns to the menu scene from the results screen.
class MenuButton : public engine::Component {
public:
    void GoToMenu() { engine::Engine::Current().Scenes().LoadScene(MENU_BUILD_INDEX); }

protected:
    void OnFirstFrame() override { BindClick(*this, &MenuButton::GoToMenu); }
};

// The designer's forward button.
class ForwardButton : public engine::Component {
public:
    // The Next and Start buttons both carry this component and make the same call, so it is the
    // model that settles which step follows. Without a model the press does nothing.
    void Forward() {
        if (SearchPatternController* model = SearchPatternController::instance.Get()) model->SelectDistractors();
    }

protected:
    void OnFirstFrame() override { BindClick(*this, &ForwardButton::Forward); }
};

SceneObject& StartScreen(SceneObject& canvas) {
    SceneObject& start = Group(canvas, "startPanel");
    Label(start, "title", "Visual search", 48, {0, 290}, {900, 70}).style.bold = true;
    Label(start, "subtitle", "Find the odd one out as fast as you can.", 26, {0, 235}, {900, 40}, TextAnchor::MiddleCenter, QUIET);
    const struct {
        const char* name;
        const char* label;
        const char* target;
        const char* distractors;
        const char* line;
        float x;
    } defaults[] = {
        {"simpleButton", "Simple", "M", "O", "An M among Os: the target pops out.", -300},
        {"hardButton", "Hard", "T", "L", "A T among Ls: the target must be searched for.", 300},
    };
    for (const auto& d : defaults) {
        engine::Button& button = MakeButton(start, d.name, d.label, {d.x, 90}, {460, 110});
        // SPDataController::SetDefaultType tells the two experiments apart by target alone: "M"
        // counts as the simple one and anything else as the hard one. A new target in the first
        // row therefore needs a matching change there.
        auto& experiment = button.Object().AddComponent<DefaultExperiment>();
        experiment.target = d.target;
        experiment.distractors = d.distractors;
        experiment.trials = 40;
        Label(start, std::string(d.name) + "Line", d.line, 22, {d.x, 10}, {460, 40}, TextAnchor::MiddleCenter, QUIET);
    }
    Label(start, "designTitle", "Or design your own experiment", 30, {0, -90}, {900, 50});
    const struct {
        const char* name;
        const char* label;
        PatternType kind;
        float x;
    } kinds[] = {{"shapesButton", "Shapes and colours", PatternType::Shapes, -300},
                 {"alphaButton", "Letters and digits", PatternType::Alphanumeric, 300}};
    // The kind is assigned after the component has been added. That is early enough, because
    // PatternSelect reads it only when the button is pressed.
    for (const auto& k : kinds)
        MakeButton(start, k.name, k.label, {k.x, -190}, {460, 100}, INK).Object().AddComponent<PatternSelect>().myPattern =
            k.kind;
    return start;
}

// Builds the colour row and the shape row of the shape design. DesignScreens finds this group
// again by the name "shapeSelection", so the two strings must change together.
void ShapeDesigner(SceneObject& parent, ShapePatternController& shapes) {
    SceneObject& designer = Group(parent, "shapeSelection");
    SceneObject& colourRow = designer.AddChild("colours");
    Place(colourRow, {0, 110}, {900, 110});
    auto& colourGroup = colourRow.AddComponent<ButtonGroup>();
    auto& palette = colourRow.AddComponent<Colors>();
    // The buttons stand 150 apart around the centre: i = 0 gives x = -375 and i = 5 gives 375.
    // With a width of 110 that leaves gaps of 40.
    for (int i = 0; i < 6; ++i) {
        engine::Button& button = MakeButton(colourRow, "colour" + std::to_string(i), "", {-375.0f + 150 * i, 0}, {110, 96});
        SceneObject& swatch = Panel(button.Object(), "swatch", {0, 0}, {84, 70}, engine::Color::White());
        // The swatch lies over most of its button. Taking it out of the raycast lets a press reach
        // the button underneath.
        swatch.GetComponent<engine::Image>()->SetRaycastTarget(false);
        swatch.AddComponent<SelectColour>();
        // Appending in loop order keeps index i of the palette equal to the image on button i.
        palette.colourRep.emplace_back(swatch.GetComponent<engine::Image>());
    }
    SceneObject& shapeRow = designer.AddChild("shapes");
    Place(shapeRow, {0, -20}, {900, 110});
    auto& shapeGroup = shapeRow.AddComponent<ButtonGroup>();
    const Shapes kinds[] = {Shapes::Triangle, Shapes::Square, Shapes::Pentagon, Shapes::Hexagon};
    // Centres fall at -270, -90, 90 and 270. The value a button selects and the picture on it both
    // come from kinds[i], so they cannot disagree.
    for (int i = 0; i < 4; ++i) {
        engine::Button& button = MakeButton(shapeRow, "shape" + std::to_string(i), "", {-270.0f + 180 * i, 0}, {130, 96});
        button.Object().AddComponent<SelectShape>().myShape = kinds[i];
        SceneObject& preview = button.Object().AddChild("preview");
        Place(preview, {0, 0}, {70, 70});
        preview.AddComponent<engine::Image>().SetRaycastTarget(false);
        Shape& look = preview.AddComponent<Shape>();
        look.SetShape(kinds[i]);
        look.SetColor(INK);
    }
    // The controller is given the two button groups here, since they do not exist until this
    // builder has run; that is why it is passed in from the scene builder.
    shapes.colours = &colourGroup;
    shapes.shapes = &shapeGroup;
}

// Builds the two text fields of the letters-and-digits design. As with the shape design, the
// group's name is the key DesignScreens uses to find it.
void AlphaDesigner(SceneObject& parent) {
    SceneObject& designer = Group(parent, "alphaSelection");
    Label(designer, "targetLabel", "Target (one character)", 24, {-220, 110}, {380, 40}, TextAnchor::MiddleLeft);
    Field(designer, "targetField", "e.g. T", {-220, 60}, {380, 64}).Object().AddComponent<SelectAlphaTarget>();
    Label(designer, "distractorLabel", "Distractors (one character each)", 24, {220, 110}, {380, 40}, TextAnchor::MiddleLeft);
    Field(designer, "distractorField", "e.g. LLK", {220, 60}, {380, 64}).Object().AddComponent<SelectAlphaDistractors>();
}

// Builds the scrolling list of saved designs. The layout and LoadExperiments share the content
// object, which the scroll view moves inside its fixed 300 by 400 window.
void SavedList(SceneObject& parent) {
    Label(parent, "savedTitle", "Saved experiments", 22, {470, 260}, {300, 36}, TextAnchor::MiddleCenter, QUIET);
    SceneObject& viewport = Panel(parent, "savedScroll", {470, 40}, {300, 400}, engine::Color::FromRgba8(226, 232, 240));
    SceneObject& content = viewport.AddChild("savedList");
    auto& layout = content.AddComponent<engine::VerticalLayout>();
    layout.spacing = 8;
    layout.paddingTop = 8;
    // The side paddings fit the entry template: a window 300 wide less 8 on either side leaves
    // 284, the width given to "SavedExperiment". Change the three numbers together.
    layout.paddingLeft = 8;
    layout.paddingRight = 8;
    viewport.AddComponent<engine::ScrollView>().SetContent(&content);
    content.AddComponent<LoadExperiments>();
}

// Builds the step that asks for the number of trials and a name. It is laid over the design screen
// as a child of it, so closing the design screen takes this one away too.
SceneObject& TrialsScreen(SceneObject& parent, SearchPatternController& model) {
    SceneObject& trials = Group(parent, "trials");
    trials.AddComponent<engine::Image>().SetColor(PANEL);
    model.trialsText = &Label(trials, "trialsText", "", 26, {0, 170}, {600, 40}, TextAnchor::MiddleCenter, QUIET).Object();
    Label(trials, "trialsTitle", "Select Number of Trials", 34, {0, 120}, {800, 50});
    SceneObject& sliderObject = Panel(trials, "trialSlider", {0, 40}, {640, 24}, engine::Color::FromRgba8(203, 213, 225));
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    SceneObject& handle = Panel(sliderObject, "handle", {0, 0}, {40, 40}, ACCENT);
    slider.SetHandle(&handle);
    slider.SetRange(4, 60);
    slider.SetWholeNumbers(true);
    // Setting the value without notifying means no listener is told of the 20, so the label below
    // is created with the same "20" as its text. A new starting value has to be entered in both
    // places and stay within the range of 4 to 60.
    slider.SetValueWithoutNotify(20);
    engine::Text& value = Label(trials, "trialValue", "20", 30, {380, 40}, {90, 40});
    value.Object().AddComponent<DisplayTrialValue>().trialSlider = &slider;
    Label(trials, "nameLabel", "Name your experiment", 24, {-150, -40}, {400, 36}, TextAnchor::MiddleLeft);
    Field(trials, "nameField", "An Experiment", {-150, -90}, {400, 64}).Object().AddComponent<NameExperiment>();
    MakeButton(trials, "startButton", "Start", {300, -90}, {200, 70}, PRESENT).Object().AddComponent<ForwardButton>();
    auto& back = MakeButton(trials, "trialsBackButton", "Back", {-560, 290}, {120, 50}, QUIET).Object().AddComponent<BackButton>();
    // This Back button is given the trials screen alone, while the one on the design screen gets
    // both screens.
    back.trialsMenu = &trials;
    trials.SetActive(false);
    return trials;
}

// Builds the design screen with both designers, the saved list and the trials step, then stores
// the two screens in the model. It must run before TrialPanel, which reads model.selectTarget.
void DesignScreens(SceneObject& canvas, SearchPatternController& model, ShapePatternController& shapes) {
    // Opaque and full-screen, so each screen covers the one it was opened from.
    SceneObject& select = Group(canvas, "selectTarget");
    select.AddComponent<engine::Image>().SetColor(PANEL);
    // SavedExperiment::LoadExperiment looks this tag up to close the screen when a saved design is
    // opened.
    select.SetTag("Target_Selection");
    Label(select, "title", "", 40, {-150, 290}, {800, 60}).Object().AddComponent<DetermineTitleText>();
    Label(select, "description", "", 24, {-150, 240}, {800, 40}, TextAnchor::MiddleCenter, QUIET)
        .Object()
        .AddComponent<SelectorDescription>();
    SceneObject& screens = Group(select, "designScreens");
    Place(screens, {-150, 0}, {900, 400});
    auto& determine = screens.AddComponent<DetermineSelect>();
    ShapeDesigner(screens, shapes);
    AlphaDesigner(screens);
    // Both designers must have been built by now, since these lookups go by child name.
    // DetermineSelect holds the two groups as alternatives, one for each kind of search.
    determine.shapeSelection = screens.FindChild("shapeSelection");
    determine.alphaSelection = screens.FindChild("alphaSelection");
    SavedList(select);
    MakeButton(select, "nextButton", "Next", {300, -250}, {200, 70}).Object().AddComponent<ForwardButton>();
    auto& back = MakeButton(select, "backButton", "Back", {-560, 290}, {120, 50}, QUIET).Object().AddComponent<BackButton>();
    back.selectMenu = &select;
    // Added last, after the screen's other children, so that its opaque panel lies over them when
    // it is switched on.
    SceneObject& trials = TrialsScreen(select, model);
    back.trialsMenu = &trials;
    model.selectTarget = &select;
    model.trials = &trials;
    select.SetActive(false);
}

// Builds the screen a run is played on: the symbol area, the introduction with its summary, and
// the two answer buttons. The panel stays off until something opens it through model.gamePanel, as
// a saved entry does.
void TrialPanel(SceneObject& canvas, SearchPatternController& model) {
    SceneObject& game = Group(canvas, "gamePanel");
    game.AddComponent<engine::Image>().SetColor(PANEL);
    SceneObject& area = Group(game, "experimentPanel");
    area.SetTag("ExperimentPanel");
    SceneObject& spawn = game.AddChild("spawn");
    spawn.SetTag("Spawn");
    Place(spawn, {0, -330}, {10, 10});
    // Everything shown before the first trial; the begin button takes it all away.
    SceneObject& intro = Group(game, "intro");
    auto& begin = intro.AddComponent<BeginExperiment>();
    SceneObject& card = Panel(intro, "summary", {0, 60}, {620, 340}, engine::Color::White());
    // One summary per kind: the letters-and-digits one has the target text, the other the shapes.
    SceneObject& alphaIntro = Group(card, "alphaBeginning");
    auto& alphaInfo = alphaIntro.AddComponent<ShowExpInfo>();
    SceneObject& shapesIntro = Group(card, "shapesBeginning");
    auto& shapesInfo = shapesIntro.AddComponent<ShowExpInfo>();
    // The captions and the trial count are the same in both summaries, so one loop makes them and
    // gives each ShowExpInfo its own count label. What differs, text or shapes, is added
    // afterwards.
    for (const auto& [group, info] : {std::pair{&alphaIntro, &alphaInfo}, std::pair{&shapesIntro, &shapesInfo}}) {
        Label(*group, "targetCaption", "Find:", 26, {-120, 110}, {200, 40});
        Label(*group, "distractorCaption", "Among:", 26, {120, 110}, {240, 40});
        Label(*group, "trialsCaption", "Trials:", 24, {-60, -40}, {140, 40});
        info->trials = &Label(*group, "trials", "", 24, {40, -40}, {80, 40});
    }
    alphaInfo.aTarg = &Label(alphaIntro, "aTarg", "", 64, {-120, 50}, {200, 80});
    alphaInfo.aDist = &Label(alphaIntro, "aDist", "", 40, {120, 50}, {300, 80});
    // The previews sit at -120 and 120, under the "Find:" and "Among:" captions. The name also
    // decides which field receives the shape, so "sTarg" must match the comparison below or both
    // previews would land in sDist.
    for (const auto& [name, x] : {std::pair{"sTarg", -120.0f}, std::pair{"sDist", 120.0f}}) {
        SceneObject& preview = shapesIntro.AddChild(name);
        Place(preview, {x, 40}, {72, 72});
        preview.AddComponent<engine::Image>();
        Shape& shape = preview.AddComponent<Shape>();
        (std::string(name) == "sTarg" ? shapesInfo.sTarg : shapesInfo.sDist) = &shape;
    }
    MakeButton(intro, "beginButton", "Begin", {0, -60}, {240, 70}, PRESENT);
    begin.alphaBeginning = &alphaIntro;
    begin.shapesBeginning = &shapesIntro;
    auto& back = MakeButton(intro, "backToSelection", "Back", {-560, 320}, {120, 50}, QUIET).Object().AddComponent<BackToSelection>();
    back.myPanel = &game;
    // This copies the pointer as it stands now; if DesignScreens had not run yet, the Back button
    // would have no screen to return to.
    back.select = model.selectTarget;
    // Both answers sit in the bottom band, which symbols never enter, at thumb height; they go
    // when the run ends.
    SceneObject& answers = Group(game, "answers");
    MakeButton(answers, "presentButton", "Present", {-440, -322}, {300, 64}, PRESENT).Object().AddComponent<PlayerResponse>().isPositive =
        true;
    // The flag is left at its default of false, which is what makes this the absent answer.
    MakeButton(answers, "absentButton", "Absent", {440, -322}, {300, 64}, ABSENT).Object().AddComponent<PlayerResponse>();
    model.gamePanel = &game;
    // Despite its name, this field receives the group of answer buttons, so switching it off
    // removes both at once.
    model.image = &answers;
    game.SetActive(false);
}

// Builds the chart with empty bars: four pairs of zero height, one pair for each set size, which
// DisplayResults receives in two parallel lists.
void ResultsScreen(SceneObject& canvas, SearchPatternController& model) {
    SceneObject& results = Group(canvas, "resultPanel");
    results.AddComponent<engine::Image>().SetColor(PANEL);
    Label(results, "title", "Mean response time (ms)", 34, {0, 300}, {900, 50}).style.bold = true;
    SceneObject& chart = results.AddChild("chart");
    Place(chart, {0, -20}, {1000, 420});
    SceneObject& axis = Panel(chart, "axis", {-430, 0}, {4, 320}, INK);
    (void)axis;
    // A full bar (310 units) is 2000 ms: a tick every 500 ms.
    for (int tick = 0; tick <= 4; ++tick) {
        // Tick 0 gives y = -160, the line the bars stand on. Taking the step from MAX_HEIGHT keeps
        // the grid in scale with the bars; the foot itself is written out both here and at the
        // bars, so they must move together.
        const float y = -160 + DisplayResults::MAX_HEIGHT / 4 * tick;
        Label(chart, "tick" + std::to_string(tick), std::to_string(tick * 500), 18, {-475, y}, {80, 24}, TextAnchor::MiddleRight, QUIET);
        Panel(chart, "grid" + std::to_string(tick), {40, y}, {940, 1}, engine::Color::FromRgba8(203, 213, 225));
    }
    auto& display = results.AddComponent<DisplayResults>();
    for (int i = 0; i < 4; ++i) {
        // The pairs are centred at -300, -100, 100 and 300.
        const float x = -300 + 200.0f * i;
        for (bool present : {true, false}) {
            SceneObject& bar = chart.AddChild((present ? "present" : "absent") + std::to_string(SET_SIZES[i]));
            bar.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // With the pivot on the bottom edge, a bar whose height is raised from 0 grows upwards
            // from the zero line instead of in both directions.
            bar.Transform().pivot = {0.5f, 0};
            // The bars of a pair lie 32 to either side of its centre. At 56 wide they leave a gap
            // of 8: around -300, the present bar spans -360 to -304 and the absent one -296 to
            // -240.
            bar.Transform().anchoredPosition = {x + (present ? -32.0f : 32.0f), -160};
            bar.Transform().sizeDelta = {56, 0};
            bar.AddComponent<engine::Image>().SetColor(present ? PRESENT : ABSENT);
            engine::Text& mean = Label(bar, "mean", "", 16, {0, 0}, {80, 24}, TextAnchor::LowerCenter);
            // Anchored to the bar's top edge with its own pivot at the bottom, the label rides on
            // top of the bar at whatever height it has.
            mean.Object().Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
            mean.Object().Transform().pivot = {0.5f, 0};
            (present ? display.tarPresentBars : display.tarAbsentBars).emplace_back(&bar);
        }
        Label(chart, "size" + std::to_string(SET_SIZES[i]), std::to_string(SET_SIZES[i]) + " symbols", 20, {x, -185}, {160, 28});
    }
    Panel(results, "presentKey", {-180, -265}, {24, 24}, PRESENT);
    Label(results, "presentLegend", "Target present", 20, {-80, -265}, {170, 28}, TextAnchor::MiddleLeft);
    Panel(results, "absentKey", {60, -265}, {24, 24}, ABSENT);
    Label(results, "absentLegend", "Target absent", 20, {160, -265}, {170, 28}, TextAnchor::MiddleLeft);
    MakeButton(results, "menuButton", "Menu", {480, -290}, {180, 60}).Object().AddComponent<MenuButton>();
    model.resultPanel = &results;
    results.SetActive(false);
}

}  // namespace

// Registers the objects that are copied at run time: the two kinds of symbol and the entry of the
// saved list. The template names are lookup keys, so they must stay equal to those used for
// spawning.
void RegisterSearchTemplates(engine::ObjectTemplates& templates) {
    templates.Register("AlphaSymbol", [](SceneObject& root) {
        root.SetTag("Shape");
        root.Transform().sizeDelta = SYMBOL;
        engine::Text& text = root.AddComponent<engine::Text>();
        text.SetFontSize(48);
        text.style.bold = true;
        text.alignment = TextAnchor::MiddleCenter;
        text.SetColor(INK);
        text.SetRaycastTarget(false);
        // This is the box PatternPosition keeps larger than the picture: with its default spacing
        // of 10, a 56-unit symbol has a 66-unit box, reaching 5 units past each edge.
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<PatternPosition>();
    });
    templates.Register("ShapeSymbol", [](SceneObject& root) {
        root.SetTag("Shape");
        root.Transform().sizeDelta = SYMBOL;
        root.AddComponent<engine::Image>().SetRaycastTarget(false);
        root.AddComponent<Shape>();
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<PatternPosition>();
    });
    templates.Register("SavedExperiment", [](SceneObject& root) {
        root.Transform().sizeDelta = {284, 84};
        root.AddComponent<engine::Image>().SetRounded(10);
        root.AddComponent<engine::Button>();
        // These labels are more than display. LoadExperiment reads the trial count, target and
        // distractors back from their text, so wording such as "20 trials" in trialNum would stop
        // the entry from loading.
        auto& entry = root.AddComponent<SavedExperiment>();
        entry.expName = &Label(root, "expName", "", 20, {0, 24}, {260, 28});
        entry.trialNum = &Label(root, "trialNum", "", 18, {100, -16}, {60, 28}, TextAnchor::MiddleRight, QUIET);
        SceneObject& alpha = Group(root, "alphaDisplay");
        entry.alphaDisplay = &alpha;
        entry.alphaTar = &Label(alpha, "alphaTar", "", 24, {-100, -16}, {50, 32});
        entry.alphaDis = &Label(alpha, "alphaDis", "", 20, {-10, -16}, {130, 32}, TextAnchor::MiddleLeft);
        SceneObject& shapes = Group(root, "shapesDisplay");
        entry.shapesDisplay = &shapes;
        for (const auto& [name, x] : {std::pair{"target", -100.0f}, std::pair{"distractor", -50.0f}}) {
            SceneObject& preview = shapes.AddChild(name);
            Place(preview, {x, -16}, {36, 36});
            // The previews stay out of the raycast so that a press on them still reaches the
            // entry's button.
            preview.AddComponent<engine::Image>().SetRaycastTarget(false);
            (std::string(name) == "target" ? entry.target : entry.distractor) = &preview.AddComponent<Shape>();
        }
    });
}

// The model is created first because the screen builders write into it, and the shape controller
// before DesignScreens, which hands it the button groups. TrialPanel has to follow DesignScreens
// for the pointer it copies.
void BuildPatternRecognitionScene(engine::Scene& scene) {
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::Image>().SetColor(engine::Color::FromRgba8(236, 239, 243));
    // On the root, so that the design screens' titles are among the model's children.
    auto& model = canvas.AddComponent<SearchPatternController>();
    SceneObject& controllers = canvas.AddChild("controllers");
    controllers.AddComponent<SPDataController>();
    controllers.AddComponent<AlphaNumericPatternController>();
    auto& shapes = controllers.AddComponent<ShapePatternController>();
    StartScreen(canvas);
    DesignScreens(canvas, model, shapes);
    TrialPanel(canvas, model);
    ResultsScreen(canvas, model);
}

}  // namespace game
