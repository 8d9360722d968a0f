// The design screens of the visual search: the target screen (colour and shape, or a target
// character and distractor characters), the distractor screen for shapes, the trials screen with
// its slider and name field, and the list of saved experiments of the kind being designed.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/kit/ToastMessage.h"
#include "game/scenes/kit/EmptyListNote.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/search/DesignKindLine.h"
#include "game/scenes/search/DesignPreview.h"
#include "game/scenes/search/DesignRefusal.h"
#include "game/scenes/search/PatternRecognitionScene.h"
#include "game/scenes/search/SearchScreens.h"
#include "game/search/ButtonGroup.h"
#include "game/search/SearchPatternController.h"
#include "game/search/Shape.h"
#include "game/search/designer/BackButton.h"
#include "game/search/designer/Colors.h"
#include "game/search/designer/DetermineSelect.h"
#include "game/search/designer/DetermineTitleText.h"
#include "game/search/designer/DisplayTrialValue.h"
#include "game/search/designer/LoadExperiments.h"
#include "game/search/designer/NameExperiment.h"
#include "game/search/designer/SelectAlphaDistractors.h"
#include "game/search/designer/SelectAlphaTarget.h"
#include "game/search/designer/SelectColour.h"
#include "game/search/designer/SelectShape.h"
#include "game/search/designer/SelectorDescription.h"
#include "game/search/trials/ShapePatternController.h"

namespace game::scenes::search {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// Limits and starting value of the trials slider. The default must lie within the limits, and it
// is also the number shown before the slider is first moved.
constexpr int TRIALS_MIN = 4;
constexpr int TRIALS_MAX = 60;
constexpr int TRIALS_DEFAULT = 20;

// On to the next step; a design that cannot go on yet says why instead of doing nothing.
void Forward() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    // Stage and reason are both taken before the model is asked to move. WhyNotForward looks at
    // the current stage, so after a successful step from target to distractors it would complain
    // about distractors nobody has had a chance to choose.
    const SPExperimentStage before = model->ReturnCurrentStage();
    const std::string why = WhyNotForward();
    model->SelectDistractors();
    // The message needs both conditions: the model stayed where it was, and there is a reason to
    // give. With a colour but no shape picked and the stage unchanged, the student reads "Choose a
    // shape for the symbol to find first."
    if (model->ReturnCurrentStage() == before && !why.empty()) framework::ToastMessage::Show(why);
}

// The chosen target and surrounding symbol, drawn as they will look in the trials.
void Preview(SceneObject& select) {
    SceneObject& preview = Area(select, "designPreview");
    // The first box ends at 0.12, just below the design fields, which start at 0.14 in that
    // layout. The second ends at 0.08, below the saved list, which starts at 0.1.
    Orient(preview, {0.04f, 0.02f, 0.5f, 0.12f}, {0.05f, 0.02f, 0.52f, 0.08f});
    auto& show = preview.AddComponent<DesignPreview>();
    const struct {
        // The name also decides below which reference of DesignPreview receives the shape, so
        // renaming "targetPreview" here means changing that comparison too.
        const char* name;
        const char* caption;
        float from;
    } places[] = {{"targetPreview", "Find", 0}, {"distractorPreview", "Among", 0.5f}};
    for (const auto& place : places) {
        SceneObject& half = Area(preview, place.name, {place.from, 0, place.from + 0.5f, 1});
        Label(half, "caption", {0, 0, 0.55f, 1}, place.caption, 20, TextAnchor::MiddleRight, Palette::muted, true);
        // Pinned at 0.55, where the caption's box ends, with the pivot on its left edge, so the
        // symbol starts 12 units to the right of the caption.
        SceneObject& symbol = Pin(half, "symbol", {0.55f, 0.5f}, {12, 0}, {40, 40});
        symbol.Transform().pivot = {0, 0.5f};
        symbol.AddComponent<engine::Image>().SetRaycastTarget(false);
        (std::string(place.name) == "targetPreview" ? show.target : show.distractor) = &symbol.AddComponent<Shape>();
    }
}

// A white choice button (the button group paints it, and its highlight) with room for a picture.
engine::Button& ChoiceButton(SceneObject& row, const std::string& name, int index, int count) {
    // Buttons share the row equally: with a count of 6, index 2 runs from about 0.33 to 0.5.
    const float width = 1.0f / static_cast<float>(count);
    SceneObject& object = Area(row, name, {width * static_cast<float>(index), 0, width * static_cast<float>(index + 1), 1}, 6);
    Fill(object, Palette::paper, 14);
    Shadow(object, 8, 2, 0.15f);
    return object.AddComponent<engine::Button>();
}

// A square in the middle of a button, so that a swatch or a shape keeps its proportions.
SceneObject& CentredSquare(SceneObject& parent, const std::string& name, float size) {
    return Pin(parent, name, {0.5f, 0.5f}, {0, 0}, {size, size});
}

// Builds a row of six colours and a row of four shapes, each with its own ButtonGroup, and gives
// both groups to the controller. The two choices are independent, so picking a shape does not take
// place in the colour row's group.
void ShapeDesigner(SceneObject& screens, ShapePatternController& shapes) {
    SceneObject& designer = Area(screens, "shapeSelection");
    Label(designer, "colourLabel", {0, 0.84f, 1, 1}, "Colour", 24, TextAnchor::MiddleLeft, Palette::muted, true);
    SceneObject& colourRow = Area(designer, "colours", {0, 0.52f, 1, 0.84f});
    auto& colourGroup = colourRow.AddComponent<ButtonGroup>();
    auto& palette = colourRow.AddComponent<Colors>();
    for (int i = 0; i < 6; ++i) {
        engine::Button& button = ChoiceButton(colourRow, "colour" + std::to_string(i), i, 6);
        SceneObject& swatch = CentredSquare(button.Object(), "colourRep" + std::to_string(i), 64);
        // Painted by the palette on creation, before the swatch reads its colour.
        Fill(swatch, engine::Color::White(), 32).SetRaycastTarget(false);
        // The image must already be on the swatch at this point, since the palette's entry on the
        // next line is looked up from it.
        swatch.AddComponent<SelectColour>();
        // Entries go in from left to right, so the position in colourRep is the number in the
        // button's name.
        palette.colourRep.emplace_back(swatch.GetComponent<engine::Image>());
    }
    Label(designer, "shapeLabel", {0, 0.34f, 1, 0.5f}, "Shape", 24, TextAnchor::MiddleLeft, Palette::muted, true);
    SceneObject& shapeRow = Area(designer, "shapes", {0, 0.02f, 1, 0.34f});
    auto& shapeGroup = shapeRow.AddComponent<ButtonGroup>();
    // Two lists read by the same index: names only names the button, while kinds sets both what it
    // selects and the picture drawn on it.
    const Shapes kinds[] = {Shapes::Triangle, Shapes::Square, Shapes::Pentagon, Shapes::Hexagon};
    const char* names[] = {"triangle", "square", "pentagon", "hexagon"};
    for (int i = 0; i < 4; ++i) {
        engine::Button& button = ChoiceButton(shapeRow, names[i], i, 4);
        button.Object().AddComponent<SelectShape>().myShape = kinds[i];
        SceneObject& preview = CentredSquare(button.Object(), "preview", 72);
        preview.AddComponent<engine::Image>().SetRaycastTarget(false);
        Shape& look = preview.AddComponent<Shape>();
        look.SetShape(kinds[i]);
        // These pictures are drawn in ink, whatever colour is chosen; the chosen colour appears in
        // the preview.
        look.SetColor(Palette::ink);
    }
    // The controller was created before these rows existed, so it gets its groups only now.
    shapes.colours = &colourGroup;
    shapes.shapes = &shapeGroup;
}

// The counterpart of ShapeDesigner for letters and digits. It needs no controller passed in: each
// field carries its own component, one for the target and one for the distractors.
void AlphaDesigner(SceneObject& screens) {
    SceneObject& designer = Area(screens, "alphaSelection");
    Label(designer, "targetLabel", {0, 0.8f, 1, 0.95f}, "Target: the one character to find", 24, TextAnchor::MiddleLeft,
          Palette::muted, true);
    engine::InputField& target = AddInput(designer, "targetField", {0, 0.58f, 0.6f, 0.8f}, "e.g. T");
    target.Object().AddComponent<SelectAlphaTarget>();
    Label(designer, "distractorLabel", {0, 0.34f, 1, 0.49f}, "Around it: the other characters", 24,
          TextAnchor::MiddleLeft, Palette::muted, true);
    engine::InputField& distractors = AddInput(designer, "distractorField", {0, 0.12f, 1, 0.34f}, "e.g. LLK");
    distractors.Object().AddComponent<SelectAlphaDistractors>();
    Fit(Label(designer, "distractorHint", {0, 0, 1, 0.12f}, "A character typed twice is drawn twice as often.", 20,
              TextAnchor::MiddleLeft, Palette::muted),
        16);
}

// Lists the saved experiments in a scrolling column. LoadExperiments sits on the scrolled content
// itself and is given the name of the entry template, which the scene registers before it builds
// these screens.
void SavedList(SceneObject& select) {
    SceneObject& column = Area(select, "savedColumn");
    // In the first layout the list stands to the right of the design fields, which end at 0.67. In
    // the second it goes below them, where they start at 0.44.
    Orient(column, {0.7f, 0.14f, 0.97f, 0.82f}, {0.05f, 0.1f, 0.95f, 0.42f});
    Label(column, "savedTitle", {0, 0.88f, 1, 1}, "Saved experiments", 24, TextAnchor::MiddleLeft, Palette::ink, true);
    SceneObject& viewport = Area(column, "savedScroll", {0, 0, 1, 0.87f});
    Fill(viewport, Palette::quiet, 14);
    SceneObject& content = viewport.AddChild("savedList");
    auto& layout = content.AddComponent<engine::VerticalLayout>();
    layout.spacing = 8;
    layout.paddingTop = 8;
    layout.paddingBottom = 8;
    layout.paddingLeft = 8;
    layout.paddingRight = 8;
    viewport.AddComponent<engine::ScrollView>().SetContent(&content);
    content.AddComponent<LoadExperiments>().experiment = SAVED_ENTRY_TEMPLATE;
    // A child of the viewport rather than of the list, so the vertical layout does not give it a
    // place among the saved entries.
    engine::Text& none = Fit(Label(viewport, "savedNone", {0.08f, 0.6f, 0.92f, 0.95f},
                                   "Nothing saved yet. The designs you run are kept here for next time.", 20,
                                   TextAnchor::UpperLeft, Palette::muted),
                             15);
    // Needs both references: the list to watch and the text object that belongs to it.
    auto& note = column.AddComponent<EmptyListNote>();
    note.list = &content;
    note.note = &none.Object();
}

// The design screens' titles stand between the back button (12 to 132 units from the left) and the
// settings button, on a phone held upright too (about 650 units wide), shrinking to fit there.
constexpr Box TITLE_BOX{0.22f, 0.9f, 0.78f, 0.99f};
// Titles start at size 38 and may shrink to this. At 650 units wide the box runs from 143 to 507,
// which clears the back button's right edge at 132 by 11 units.
constexpr float TITLE_LEAST_SIZE = 24;

// The design screens' title, which follows the design stage.
void StageTitles(SceneObject& screen) {
    // The text is left empty here because DetermineTitleText, added to the same object, supplies
    // it.
    Fit(Label(screen, "title", TITLE_BOX, "", 38, TextAnchor::MiddleCenter, Palette::ink, true), TITLE_LEAST_SIZE)
        .Object()
        .AddComponent<DetermineTitleText>();
}

// Builds the back button used by the design and the trials screens. It returns the BackButton
// component so that the caller can set the menus it works on; until then those references are
// empty.
BackButton& DesignBack(SceneObject& screen, const std::string& name) {
    // The press handler is left empty on purpose, as going back is the job of the BackButton
    // component on the same object.
    engine::Button& button = AddButton(screen, name, {}, "Back", ButtonStyle::Secondary, {});
    PressOnKey(button, engine::Key::Escape);
    SceneObject& object = button.Object();
    // Anchored and pivoted at the top-left corner, so it covers 12 to 132 units across in either
    // orientation, the range the title box is chosen to avoid.
    object.Transform().SetAnchors({0, 1}, {0, 1});
    object.Transform().pivot = {0, 1};
    object.Transform().anchoredPosition = {12, -12};
    object.Transform().sizeDelta = {120, 60};
    return object.AddComponent<BackButton>();
}

void NumberOfTrials(SceneObject& trials) {
    SceneObject& row = Area(trials, "trialsRow");
    Orient(row, {0.08f, 0.56f, 0.92f, 0.72f}, {0.08f, 0.54f, 0.92f, 0.64f});
    Label(row, "trialsLabel", {0, 0.62f, 0.8f, 1}, "Number of trials", 24, TextAnchor::MiddleLeft, Palette::muted, true);
    SceneObject& sliderObject = Area(row, "trialSlider", {0, 0, 0.82f, 0.6f});
    // Fully transparent, but it still takes presses, which the track below does not. The whole
    // slider area can therefore be touched, not just the thin bar.
    Fill(sliderObject, Palette::quiet.WithAlpha(0));
    SceneObject& track = Area(sliderObject, "track");
    // 28 is half the handle's width of 56. Ending the track that far from each side leaves room
    // for the knob when it is centred on either end.
    track.Transform().SetOffsetMin({28, 0});
    track.Transform().SetOffsetMax({-28, 0});
    track.Transform().SetAnchors({0, 0.4f}, {1, 0.6f});
    Fill(track, Palette::quiet, 8).SetRaycastTarget(false);
    SceneObject& handle = sliderObject.AddChild("handle");
    handle.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    handle.Transform().sizeDelta = {56, 56};
    engine::Image& knob = Fill(handle, Palette::primary);
    knob.shape = engine::ImageShape::Ellipse;
    Shadow(handle, 8, 2);
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // The handle and its image have to exist before the slider is given them, which is why the
    // slider component comes after both.
    slider.SetHandle(&handle);
    slider.SetTargetGraphic(&knob);
    // The range is set before the value, so that the default is not measured against whatever
    // range the slider starts with. From 4 to 60 in whole numbers gives 57 possible settings.
    slider.SetRange(TRIALS_MIN, TRIALS_MAX);
    slider.SetWholeNumbers(true);
    // Set without notifying, so building the screen does not count as a change by the student. The
    // text beside the slider therefore gets the same default directly.
    slider.SetValueWithoutNotify(TRIALS_DEFAULT);
    engine::Text& value = Label(row, "trialValue", {0.84f, 0, 1, 0.6f}, std::to_string(TRIALS_DEFAULT), 36,
                                TextAnchor::MiddleCenter, Palette::ink, true);
    // Ties the number to the slider, so that the text can follow it after the default shown at
    // first.
    value.Object().AddComponent<DisplayTrialValue>().trialSlider = &slider;
}

// Builds the last step before the trials as a child of the select screen, not beside it. Hiding
// the select screen therefore hides this one too, and it can be seen only while its parent is
// active.
SceneObject& TrialsScreen(SceneObject& select, SearchPatternController& model) {
    SceneObject& trials = Screen(select, "trials");
    Fit(Label(trials, "title", TITLE_BOX, "Select Number of Trials", 38, TextAnchor::MiddleCenter, Palette::ink, true),
        TITLE_LEAST_SIZE);
    // The model's kind label (SHAPES, ALPHANUMERIC) as a small tag under a line in plain words.
    Label(trials, "kindLine", {0.1f, 0.83f, 0.9f, 0.9f}, "", 24, TextAnchor::MiddleCenter, Palette::ink)
        .Object()
        .AddComponent<DesignKindLine>();
    // The model is given the object that carries the text, not the text component, and the label
    // stays empty until it is filled in.
    model.trialsText = &Label(trials, "trialsText", {0.1f, 0.78f, 0.9f, 0.83f}, "", 17, TextAnchor::MiddleCenter,
                              Palette::muted)
                            .Object();
    NumberOfTrials(trials);
    SceneObject& name = Area(trials, "nameRow");
    Orient(name, {0.08f, 0.3f, 0.92f, 0.5f}, {0.08f, 0.38f, 0.92f, 0.49f});
    Label(name, "nameLabel", {0, 0.6f, 1, 1}, "Name your experiment", 24, TextAnchor::MiddleLeft, Palette::muted, true);
    AddInput(name, "nameField", {0, 0, 1, 0.6f}, "An Experiment").Object().AddComponent<NameExperiment>();
    // Start runs the same Forward as the Next button. Which step follows is decided by the model's
    // current stage, not by the button that was pressed.
    engine::Button& start = AddButton(trials, "startButton", {}, "Start", ButtonStyle::Success, Forward);
    PressOnKey(start, engine::Key::Return);
    Orient(start.Object(), {0.3f, 0.08f, 0.7f, 0.2f},
           {0.2f, 0.24f, 0.8f, 0.31f}, 4);
    // This button is given only the trials menu, while the one on the design screen gets both
    // menus.
    DesignBack(trials, "trialsBack").trialsMenu = &trials;
    trials.SetActive(false);
    return trials;
}

}  // namespace

// Builds the whole design part below one select screen and connects it to the model. The model and
// the shape controller must already exist, because their fields are filled in along the way.
// Target and distractor stages share this one screen: the title and description change with the
// stage, and only the trials step has a screen of its own.
void BuildDesignerScreens(SceneObject& canvas, SearchPatternController& model, ShapePatternController& shapes) {
    SceneObject& select = Screen(canvas, "selectTarget");
    select.SetTag("Target_Selection");
    StageTitles(select);
    // One line serves both kinds of design at the target stage; only shapes have a distractor stage.
    auto& description =
        Fit(Label(select, "description", {0.12f, 0.81f, 0.86f, 0.88f}, "", 24, TextAnchor::MiddleCenter, Palette::muted), 16)
            .Object()
            .AddComponent<SelectorDescription>();
    // Both sentences are supplied up front and SelectorDescription picks between them. The second
    // explains the grey tiles, which a student meets only at the distractor stage.
    description.targetDescription = "Choose the target: the symbol to find.";
    description.distractorDescription =
        "Choose the colour and shape of the symbols around it. The grey tiles are your target's: pick others.";
    SceneObject& screens = Area(select, "designScreens");
    Orient(screens, {0.04f, 0.14f, 0.67f, 0.8f}, {0.05f, 0.44f, 0.95f, 0.8f});
    // Added before its two halves exist, so its references are filled in further down, after both
    // designers are built.
    auto& determine = screens.AddComponent<DetermineSelect>();
    ShapeDesigner(screens, shapes);
    AlphaDesigner(screens);
    // Found by name, so these strings must match the ones used in ShapeDesigner and AlphaDesigner.
    // A mismatch would compile and leave the reference empty.
    determine.shapeSelection = screens.FindChild("shapeSelection");
    determine.alphaSelection = screens.FindChild("alphaSelection");
    SavedList(select);
    Preview(select);
    // Shares Forward with the trials screen's Start, so an incomplete design is answered with a
    // reason here as well.
    engine::Button& next = AddButton(select, "nextButton", {}, "Next", ButtonStyle::Primary, Forward);
    PressOnKey(next, engine::Key::Return);
    Orient(next.Object(), {0.7f, 0.02f, 0.97f, 0.12f},
           {0.55f, 0.02f, 0.95f, 0.08f}, 4);
    // Kept as a reference because its second menu, the trials screen, is built only after it.
    BackButton& back = DesignBack(select, "designBack");
    back.selectMenu = &select;
    SceneObject& trials = TrialsScreen(select, model);
    back.trialsMenu = &trials;
    // From here on the model can reach both screens. The references must be set before a student
    // can start a design.
    model.selectTarget = &select;
    model.trials = &trials;
    // Hidden last, with everything below it in place. The trials screen was hidden separately, so
    // showing this one again brings up the design fields without it.
    select.SetActive(false);
}

}  // namespace game::scenes::search
