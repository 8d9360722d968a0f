/*
 * Checks the designer screens by building small pieces of interface on a SearchScene, pressing
 * their buttons or calling their components, and reading back colours, texts and the state of the
 * model. Button groups come first, then the title, palette, summary, begin button and target
 * field, and last the list of saved designs. The tests share no state, since each builds its own
 * scene. Two set-up orders recur: buttons get an engine step before the first click, and
 * components that read their fields on start-up are wired inside a construction scope or under an
 * inactive object.
 */
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/search/ButtonGroup.h"
#include "game/search/designer/BackButton.h"
#include "game/search/designer/Colors.h"
#include "game/search/designer/DetermineTitleText.h"
#include "game/search/designer/LoadExperiments.h"
#include "game/search/designer/SavedExperiment.h"
#include "game/search/designer/SelectAlphaTarget.h"
#include "game/search/trials/BeginExperiment.h"
#include "game/search/trials/ShowExpInfo.h"
#include "tests/game/search/SearchSceneFixture.h"

#include <gtest/gtest.h>

using namespace game;
using searchtest::SearchScene;

namespace {

// An image that nothing has painted has this colour, so it serves both for a button without
// highlight and for a swatch left alone.
constexpr engine::Color NORMAL = engine::Color::White();

// A ButtonGroup on one object, with each of its buttons on a child that also carries the image
// whose colour shows the highlight. The objects belong to the scene, so a Group must not be used
// after it.
struct Group {
    ButtonGroup* group = nullptr;
    std::vector<engine::Button*> buttons;

    // The children are named by index, such as "colours0" and "colours1". Callers step the engine
    // once after building a group and before the first click.
    Group(SearchScene& scene, const std::string& name, int count) {
        engine::SceneObject& object = scene.canvas->AddChild(name);
        group = &object.AddComponent<ButtonGroup>();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& child = object.AddChild(name + std::to_string(i));
            child.AddComponent<engine::Image>();
            buttons.push_back(&child.AddComponent<engine::Button>());
        }
    }
    // The highlight is read from the image on the button's own object. The index is not checked,
    // so it must be below the count given to the constructor.
    engine::Color Colour(int i) const { return buttons[i]->Object().GetComponent<engine::Image>()->GetColor(); }
};

TEST(ButtonGroup, APressMovesTheHighlightAndNeverDeselects) {
    SearchScene scene;
    Group colours(scene, "colours", 3);
    scene.engine.Step();
    // The expected colour comes from the model rather than a literal, so changing the highlight
    // there does not break the test.
    const engine::Color highlight = scene.model->buttonHighlightColour;
    colours.buttons[0]->Click();
    EXPECT_EQ(colours.Colour(0), highlight);
    colours.buttons[1]->Click();
    EXPECT_EQ(colours.Colour(0), NORMAL);
    EXPECT_EQ(colours.Colour(1), highlight);
    // A second press on the chosen button must leave it highlighted; a toggle would turn it back
    // to white here.
    colours.buttons[1]->Click();
    EXPECT_EQ(colours.Colour(1), highlight);
    // After three clicks on two buttons the list holds one entry: a new choice replaces the old
    // one, and a repeated press adds no duplicate.
    ASSERT_EQ(colours.group->selected.size(), 1u);

    // After a reset the last choice is still listed: pressing it highlights nothing, another does.
    colours.group->ResetGroup();
    EXPECT_EQ(colours.Colour(1), NORMAL);
    colours.buttons[1]->Click();
    EXPECT_EQ(colours.Colour(1), NORMAL);
    colours.buttons[2]->Click();
    EXPECT_EQ(colours.Colour(2), highlight);
    // The choice left over from before the reset gives way to the new one, so the list holds
    // button 2 alone and not buttons 1 and 2.
    ASSERT_EQ(colours.group->selected.size(), 1u);
    EXPECT_EQ(colours.group->selected[0].Get(), colours.buttons[2]);

    Group many(scene, "many", 3);
    // With two allowed, a further press is refused instead of replacing a choice: buttons 0 and 1
    // fill the list, and button 2 only produces the log message.
    many.group->numAllowed = 2;
    scene.engine.Step();
    for (auto* button : many.buttons) button->Click();
    EXPECT_EQ(many.group->selected.size(), 2u);
    EXPECT_TRUE(scene.engine.Logs().Contains("Need to deselect before you can select any more"));
}

TEST(ButtonGroup, TheTargetsChoicesCannotBePressedForTheDistractorUntilGoingBack) {
    SearchScene scene;
    Group colours(scene, "colours", 2);
    Group shapes(scene, "shapes", 2);
    // The shape controller gets both groups before the first step, well before the stage change
    // that has to lock the pressed buttons.
    scene.shapes->colours = colours.group;
    scene.shapes->shapes = shapes.group;
    engine::SceneObject& back = scene.canvas->AddChild("back");
    back.AddComponent<engine::Button>();
    back.AddComponent<BackButton>();
    scene.engine.Step();
    scene.model->SelectPatternType(PatternType::Shapes);
    // Clicks and setters are separate here: a click records the choice in its group, while the
    // setters below give the controller its target. These bare buttons have nothing else attached,
    // so the test does both by hand.
    colours.buttons[1]->Click();
    shapes.buttons[0]->Click();
    scene.shapes->SetTargetColour({1, 0, 0, 1});
    scene.shapes->SetTargetShape(Shapes::Square);
    scene.model->SelectDistractors();
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::DistractorSelect);
    // Exactly the pressed buttons are locked, colour 1 and shape 0. Colour 0 was not chosen and
    // stays open for the distractor.
    EXPECT_FALSE(colours.buttons[1]->Interactable());
    EXPECT_FALSE(shapes.buttons[0]->Interactable());
    EXPECT_TRUE(colours.buttons[0]->Interactable());
    // Going back must do two things at once: return the stage to target selection and open the
    // locked buttons again, or the target could not be chosen anew.
    back.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::TargetSelect);
    EXPECT_TRUE(colours.buttons[1]->Interactable());
    EXPECT_TRUE(shapes.buttons[0]->Interactable());
}

TEST(DesignerScreens, TheTitleFollowsTheStage) {
    SearchScene scene;
    engine::SceneObject& titleObject = scene.canvas->AddChild("title");
    auto& text = titleObject.AddComponent<engine::Text>();
    auto& title = titleObject.AddComponent<DetermineTitleText>();
    scene.engine.Step();
    EXPECT_EQ(text.Content(), "");
    // InProgress comes last on purpose: the title then still holds "Select Number of Trials", so
    // an empty result shows that the text is cleared and not merely never set.
    const std::pair<SPExperimentStage, const char*> stages[] = {
        {SPExperimentStage::TargetSelect, "Select a Target"},
        {SPExperimentStage::DistractorSelect, "Select Distractors"},
        {SPExperimentStage::TrialSelect, "Select Number of Trials"},
        {SPExperimentStage::InProgress, ""},
    };
    for (const auto& [stage, expected] : stages) {
        // Each stage is set on the model first and the title is then refreshed by an explicit
        // call, because updateTitleText works from the model's current stage.
        scene.model->SetCurrentStage(stage);
        title.updateTitleText();
        EXPECT_EQ(text.Content(), expected);
    }
}

TEST(DesignerScreens, MoreColourButtonsThanColoursPaintsNone) {
    SearchScene scene;
    engine::SceneObject& palette = scene.canvas->AddChild("palette");
    std::vector<engine::Image*> swatches;
    for (int i = 0; i < 3; ++i) swatches.push_back(&palette.AddChild("swatch" + std::to_string(i)).AddComponent<engine::Image>());
    {
        // Three swatches face two colours. The warning is expected as soon as this scope closes,
        // with no engine step, so both lists have to be filled inside it.
        engine::ConstructionScope scope(scene.engine->Lifecycles());
        auto& colors = palette.AddComponent<Colors>();
        colors.colours = {{1, 0, 0, 1}, {0, 1, 0, 1}};
        for (auto* swatch : swatches) colors.colourRep.emplace_back(swatch);
    }
    EXPECT_TRUE(scene.engine.Logs().Contains("You have more colour buttons than you have colours."));
    // The mismatch stops the painting as a whole: even the first two swatches, for which a colour
    // exists, stay white.
    for (auto* swatch : swatches) EXPECT_EQ(swatch->GetColor(), NORMAL);
}

TEST(DesignerScreens, TheSummaryPutsASpaceBeforeEachDistractor) {
    SearchScene scene;
    scene.StartAlpha("Q", "XYZ", 16);
    engine::SceneObject& summary = scene.canvas->AddChild("summary");
    // The object is inactive while it is built, so the three text fields are assigned before
    // ShowExpInfo is activated. The texts are read straight after activation, without a step.
    summary.SetActive(false);
    auto& target = summary.AddChild("aTarg").AddComponent<engine::Text>();
    auto& distractors = summary.AddChild("aDist").AddComponent<engine::Text>();
    auto& trials = summary.AddChild("trials").AddComponent<engine::Text>();
    auto& info = summary.AddComponent<ShowExpInfo>();
    info.aTarg = &target;
    info.aDist = &distractors;
    info.trials = &trials;
    summary.SetActive(true);
    EXPECT_EQ(target.Content(), "Q");
    // The space goes before each letter and not between letters, so "XYZ" becomes six characters,
    // the first of them a space.
    EXPECT_EQ(distractors.Content(), " X Y Z");
    EXPECT_EQ(trials.Content(), "16");
}

TEST(DesignerScreens, TheBeginButtonStartsTheRunOnce) {
    SearchScene scene;
    scene.StartAlpha("T", "L", 5);
    engine::SceneObject& begin = scene.canvas->AddChild("begin");
    auto& button = begin.AddComponent<engine::Button>();
    begin.AddComponent<BeginExperiment>();
    scene.engine.Step();
    button.Click();
    button.Click();
    // Trial number 1 and four symbols after two clicks show that the second click neither advanced
    // the run nor laid out another display.
    EXPECT_EQ(scene.alpha->CurTrialNum(), 1);
    EXPECT_EQ(scene.Symbols().size(), 4u);
}

TEST(DesignerScreens, TheTargetFieldIgnoresEmptyTextAndRefusesTwoCharacters) {
    SearchScene scene;
    engine::SceneObject& fieldObject = scene.canvas->AddChild("targetField");
    auto& field = fieldObject.AddComponent<engine::InputField>();
    auto& select = fieldObject.AddComponent<SelectAlphaTarget>();
    scene.engine.Step();
    // A valid letter goes in first, so that a refused entry can be recognised by the K that
    // remains.
    field.SetText("K");
    select.SetTarget();
    EXPECT_EQ(scene.alpha->target, u'K');
    // The empty text and the two-character text must both leave the earlier target alone. The
    // streamed text names the entry that failed.
    for (const char* text : {"", "KM"}) {
        field.SetText(text);
        select.SetTarget();
        EXPECT_EQ(scene.alpha->target, u'K') << text;
    }
}

// A saved-experiments list with a template whose entries have every text of the entry.
struct SavedList {
    // Only a reference is kept, so the scene must be declared before the list and outlive it.
    SearchScene& scene;
    engine::SceneObject* list = nullptr;

    explicit SavedList(SearchScene& s) : scene(s) {
        scene.engine->Templates().Register("SavedExperiment", [](engine::SceneObject& root) {
            root.AddComponent<engine::Button>();
            // The builder finds the engine through Current() and so captures nothing. The scope
            // keeps the entry under construction until its four text fields point at the children
            // made here.
            engine::ConstructionScope scope(engine::Engine::Current().Lifecycles());
            auto& entry = root.AddComponent<SavedExperiment>();
            entry.expName = &root.AddChild("expName").AddComponent<engine::Text>();
            entry.trialNum = &root.AddChild("trialNum").AddComponent<engine::Text>();
            entry.alphaTar = &root.AddChild("alphaTar").AddComponent<engine::Text>();
            entry.alphaDis = &root.AddChild("alphaDis").AddComponent<engine::Text>();
        });
        list = &scene.canvas->AddChild("savedList");
        // The list is hidden before LoadExperiments is added, so a test can save designs and pick
        // the pattern type first. Each later activation fills the list for the type chosen by
        // then.
        list->SetActive(false);
        list->AddComponent<LoadExperiments>();
    }

    // Entries from an earlier showing may still be children when the list is hidden and shown
    // again within one frame, so those being destroyed are skipped. Each remaining child must come
    // from the template above, since its "expName" text is used without a check.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto* child : list->Children())
            if (!child->IsBeingDestroyed()) names.push_back(child->FindChild("expName")->GetComponent<engine::Text>()->Content());
        return names;
    }
};

TEST(SavedExperimentsList, ShowsTheDesignsOfTheCurrentKindAndLoadsOneUnderTheCurrentName) {
    SearchScene scene;
    // The model saves a design under the name held here at that moment, so the name is set before
    // each save.
    scene.model->curExpName = "Letters";
    scene.model->SaveAlphaExperiment(u'T', u"L", 12);
    scene.model->curExpName = "More letters";
    scene.model->SaveAlphaExperiment(u'E', u"F", 8);
    ShapeTarget shape;
    shape.SetShape(Shapes::Square);
    shape.SetColor({1, 0, 0, 1});
    scene.model->curExpName = "Shapes";
    scene.model->SaveShapeExperiment(shape, shape, 10);

    SavedList saved(scene);
    // The type is changed while the list is hidden, and the list is then shown. With two letter
    // designs and one shape design stored, the two showings must give two names and then one.
    scene.model->SelectPatternType(PatternType::Alphanumeric);
    saved.list->SetActive(true);
    EXPECT_EQ(saved.Names(), (std::vector<std::string>{"Letters", "More letters"}));
    saved.list->SetActive(false);
    scene.model->SelectPatternType(PatternType::Shapes);
    saved.list->SetActive(true);
    EXPECT_EQ(saved.Names(), (std::vector<std::string>{"Shapes"}));

    saved.list->SetActive(false);
    scene.model->SelectPatternType(PatternType::Alphanumeric);
    saved.list->SetActive(true);
    // The step lets entries of the earlier showings go before Child(0) is used. Unlike Names(),
    // Child(0) does not skip an entry being destroyed.
    scene.engine.Step();
    // The panel is hidden by hand so that finding it active afterwards proves that loading a
    // design shows it.
    scene.gamePanel->SetActive(false);
    scene.model->curExpName = "Copy";
    saved.list->Child(0)->GetComponent<engine::Button>()->Click();
    // The values 12 and T belong to "Letters", the first entry. They differ from the 8 and E of
    // "More letters", so loading the wrong design would be noticed.
    EXPECT_EQ(scene.model->numTrials, 12);
    EXPECT_EQ(scene.alpha->target, u'T');
    EXPECT_TRUE(scene.gamePanel->ActiveSelf());
    ASSERT_EQ(scene.model->alphaExperiments.size(), 3u) << "a copy under the current name";
    // The copy is appended at index 2 behind the two originals, with the distractors of the design
    // it was loaded from.
    EXPECT_EQ(scene.model->alphaExperiments[2].name, "Copy");
    EXPECT_EQ(scene.model->alphaExperiments[2].distractors, u"L");
}

}  // namespace
