/*
 * Tests the model behind the search experiment: the number of objects per trial, the rules for
 * when two designs count as the same, saving and reloading them, and the stages a design passes
 * through. Most tests build a fresh SearchScene, call the model directly and read back its lists,
 * its stage or the engine's log. Equality matters beyond its own tests, because saving uses it to
 * decide whether a design is new. The last test goes through the engine instead, where a step
 * carries a slider's value to a label and to the model.
 */
#include "game/search/SearchPatternController.h"

#include "game/search/designer/DisplayTrialValue.h"

#include "tests/game/search/SearchSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace game;
using searchtest::SearchScene;

namespace {

// The colour is four floats with alpha last, so {1, 0, 0, 1} is an opaque red.
ShapeTarget Target(Shapes shape, ColourArray colour) {
    ShapeTarget target;
    target.SetShape(shape);
    target.SetColor(colour);
    return target;
}

// Indexes 0 to 3 read the schedule in order; from 4 on the index no longer matters and one of the
// entries is drawn.
TEST(SetSizeSchedule, FirstFourTrialsFollowTheScheduleThenEachDrawIsRandom) {
    SearchScene scene;
    EXPECT_EQ(scene.model->ReturnNumObjects(0), 4);
    EXPECT_EQ(scene.model->ReturnNumObjects(1), 8);
    EXPECT_EQ(scene.model->ReturnNumObjects(2), 16);
    EXPECT_EQ(scene.model->ReturnNumObjects(3), 32);
    std::map<int, int> seen;
    // 4 + i % 7 asks for indexes 4 to 10, all past the scheduled trials.
    for (int i = 0; i < 400; ++i) ++seen[scene.model->ReturnNumObjects(4 + i % 7)];
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [size, count] : seen) {
        EXPECT_TRUE(size == 4 || size == 8 || size == 16 || size == 32) << size;
        // An even draw gives about 100 of the 400 to each size. The bound of 60 lies more than
        // four standard deviations lower, so chance will hardly ever fail the test.
        EXPECT_GT(count, 60) << "set size " << size << " is drawn far less than a quarter of the time";
    }
}

// Tries a schedule shorter than four entries and one longer, as the fixed part ends at whichever
// comes first: the end of the list or index 4.
TEST(SetSizeSchedule, AScheduleSetInTheSceneIsReadWhateverItsLength) {
    SearchScene scene;
    scene.model->numObjects = {6, 12};
    EXPECT_EQ(scene.model->ReturnNumObjects(0), 6);
    EXPECT_EQ(scene.model->ReturnNumObjects(1), 12);
    // Index 2 is past the end of the two entries, so it draws from them instead of reading beyond
    // the list. In 100 draws both turn up, practically without fail.
    std::set<int> later;
    for (int i = 0; i < 100; ++i) later.insert(scene.model->ReturnNumObjects(2));
    EXPECT_EQ(later, (std::set<int>{6, 12}));

    scene.model->numObjects = {5, 6, 7, 8, 9, 10};
    // The fourth entry still comes by position although the list goes on.
    EXPECT_EQ(scene.model->ReturnNumObjects(3), 8);
    std::set<int> fromFour;
    for (int i = 0; i < 300; ++i) fromFour.insert(scene.model->ReturnNumObjects(4));
    // Read by position, index 4 would give 9 each time and the set would hold one value.
    EXPECT_EQ(fromFour.size(), 6u) << "from index 4 on every entry can be drawn, not the fifth";
}

// One row of the table below; the name is printed when its comparison fails.
struct EqualityCase {
    const char* name;
    ShapeTarget a;
    ShapeTarget b;
    bool equal;
};

// Equality here is loose: the shapes must match, but one colour value in common is enough,
// wherever it stands. In the third row 0.5 is the red of one target and the blue of the other, and
// the two are equal.
TEST(DesignEquality, ShapeTargetsAreEqualWhenShapesMatchAndColoursShareAComponent) {
    const EqualityCase cases[] = {
        {"same", Target(Shapes::Square, {1, 0, 0, 1}), Target(Shapes::Square, {1, 0, 0, 1}), true},
        {"opaque colours always share alpha", Target(Shapes::Square, {1, 0, 0, 1}),
         Target(Shapes::Square, {0.2f, 0.3f, 0.4f, 1}), true},
        {"one shared component in another place", Target(Shapes::Hexagon, {0.5f, 0.1f, 0.2f, 0.9f}),
         Target(Shapes::Hexagon, {0.3f, 0.4f, 0.5f, 0.8f}), true},
        {"disjoint colours", Target(Shapes::Square, {0.1f, 0.2f, 0.3f, 0.4f}),
         Target(Shapes::Square, {0.5f, 0.6f, 0.7f, 0.8f}), false},
        {"different shapes", Target(Shapes::Square, {1, 0, 0, 1}), Target(Shapes::Triangle, {1, 0, 0, 1}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.name;
        // Compared both ways round, since the result must not depend on which design is asked.
        EXPECT_EQ(c.b.Equals(c.a), c.equal) << c.name;
    }
}

TEST(DesignEquality, ExperimentsCompareNameTargetsAndTrialsButNotTheirKind) {
    ShapePatternExperiment a{"Mine", Target(Shapes::Square, {1, 0, 0, 1}), Target(Shapes::Hexagon, {0, 0, 1, 1}), 20,
                             PatternType::Shapes};
    ShapePatternExperiment b = a;
    // The kind is the one field changed here, and the two still count as equal.
    b.patternType = PatternType::Alphanumeric;
    EXPECT_TRUE(a.Equals(b));
    b.name = "mine";
    EXPECT_FALSE(a.Equals(b)) << "names compare by their exact characters";
    // Starts again from a, so the trial count is the only difference in the next check.
    b = a;
    b.numTrials = 21;
    EXPECT_FALSE(a.Equals(b));

    // LLK and KZ share the K. The doubled L and the different lengths do not matter.
    AlphaPatternExperiment x{"Mine", u'T', u"LLK", 20, PatternType::Alphanumeric};
    AlphaPatternExperiment y{"Mine", u'T', u"KZ", 20, PatternType::Alphanumeric};
    EXPECT_TRUE(x.Equals(y)) << "one distractor in common is enough";
    // QZ has no letter in common with LLK.
    y.distractors = u"QZ";
    EXPECT_FALSE(x.Equals(y));
    // Gives y the same distractors again, so the next result rests on the target alone.
    y.distractors = x.distractors;
    y.target = u'F';
    EXPECT_FALSE(x.Equals(y));
}

// Saving first looks for an equal design in the list, so the loose equality above decides how many
// records there are.
TEST(SavingDesigns, SavingTheSameDesignTwiceAddsOneRecord) {
    SearchScene scene;
    scene.model->SaveAlphaExperiment(u'T', u"L", 20);
    scene.model->SaveAlphaExperiment(u'T', u"L", 20);
    EXPECT_EQ(scene.model->alphaExperiments.size(), 1u);
    // Same name, target and trials but no distractor in common: a second design.
    scene.model->SaveAlphaExperiment(u'T', u"QZ", 20);
    EXPECT_EQ(scene.model->alphaExperiments.size(), 2u);

    const ShapeTarget target = Target(Shapes::Triangle, {1, 0, 0, 1});
    scene.model->SaveShapeExperiment(target, Target(Shapes::Square, {0, 0, 1, 1}), 12);
    // Opaque colours always share their alpha, so colour alone never makes a new record.
    scene.model->SaveShapeExperiment(target, Target(Shapes::Square, {0, 1, 0, 1}), 12);
    EXPECT_EQ(scene.model->shapeExperiments.size(), 1u);
    // Another distractor shape makes the designs unequal whatever their colours, so this one is
    // added.
    scene.model->SaveShapeExperiment(target, Target(Shapes::Hexagon, {0, 0, 1, 1}), 12);
    EXPECT_EQ(scene.model->shapeExperiments.size(), 2u);
    EXPECT_EQ(scene.model->shapeExperiments[1].patternType, PatternType::Shapes);

    // The file holds what the lists hold.
    scene.ReloadModel();
    // Read back after the reload, so these counts come from the file: both kinds of design have to
    // survive it.
    EXPECT_EQ(scene.model->alphaExperiments.size(), 2u);
    EXPECT_EQ(scene.model->shapeExperiments.size(), 2u);
}

// The message belongs to creating the file and must not come again once it exists.
TEST(SavingDesigns, TheFirstSaveCreatesTheFileAndSaysSo) {
    SearchScene scene;
    EXPECT_FALSE(std::filesystem::exists(scene.model->FilePath()));
    scene.model->SaveAlphaExperiment(u'M', u"O", 40);
    EXPECT_TRUE(scene.engine.Logs().Contains("Creating New File"));
    EXPECT_TRUE(std::filesystem::exists(scene.temp.File("sp_experiments.dat")));
    // Empties the log, as the message from the first save would otherwise still be found below.
    scene.engine.Logs().Clear();
    scene.model->SaveAlphaExperiment(u'M', u"O", 40);
    EXPECT_FALSE(scene.engine.Logs().Contains("Creating New File"));
}

// One call sets up a whole run: it fixes the kind from the target letter, stores the design under
// the current name and opens the trial panel.
TEST(DefaultExperiments, StartingOneRecordsItsKindSavesItAndShowsTheTrialPanel) {
    struct Case {
        const char* target;
        DefaultExperimentType kind;
    };
    // M stands for the simple default and T for the hard one. Each gets a new scene, so exactly
    // one saved design is expected each time.
    for (const Case& c : {Case{"M", DefaultExperimentType::Simple}, Case{"T", DefaultExperimentType::Hard}}) {
        SearchScene scene;
        // Switched off beforehand, so that finding it active later proves the call turned it on.
        scene.gamePanel->SetActive(false);
        scene.model->curExpName = "Class 4B";
        scene.model->SetDefaultExperiment(c.target, "OQ", 40);
        EXPECT_TRUE(scene.model->usingDefaults);
        EXPECT_EQ(scene.recorder->DefaultType(), c.kind) << c.target;
        EXPECT_EQ(scene.model->ReturnCurrentPattern(), PatternType::Alphanumeric);
        // The stage stays at target selection, although the trial panel is already showing.
        EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::TargetSelect);
        EXPECT_EQ(scene.model->numTrials, 40);
        EXPECT_TRUE(scene.gamePanel->ActiveSelf());
        ASSERT_EQ(scene.model->alphaExperiments.size(), 1u);
        const AlphaPatternExperiment& saved = scene.model->alphaExperiments[0];
        EXPECT_EQ(saved.name, "Class 4B");
        EXPECT_EQ(saved.target, static_cast<char16_t>(c.target[0]));
        EXPECT_EQ(saved.distractors, u"OQ");
        EXPECT_EQ(saved.numTrials, 40);
    }
}

// The error must stop the call before it touches the target or the saved designs.
TEST(DefaultExperiments, ATargetOfMoreThanOneCharacterIsLoggedAndChangesNothingMore) {
    SearchScene scene;
    // A known earlier target, so a change by the rejected call would be seen.
    scene.alpha->SetTarget("K");
    scene.model->SetDefaultExperiment("MM", "O", 40);
    EXPECT_TRUE(scene.engine.Logs().Contains(engine::LogLevel::Error, "exactly one character"));
    EXPECT_EQ(scene.alpha->target, u'K');
    EXPECT_TRUE(scene.model->alphaExperiments.empty());
    EXPECT_FALSE(scene.alpha->SetTarget(""));
    // This letter takes two bytes in UTF-8 but is one character, so the length has to be counted
    // in characters.
    EXPECT_TRUE(scene.alpha->SetTarget("é"));
    EXPECT_EQ(scene.alpha->target, u'é');
}

// Presses the same button again and again through both kinds of design. It must stay put while
// something is missing and otherwise move one stage on.
TEST(DesignStages, TheForwardButtonMovesOnOnlyWhenTheStageIsComplete) {
    SearchScene scene;
    engine::SceneObject& trials = scene.canvas->AddChild("trials");
    trials.SetActive(false);
    scene.model->trials = &trials;
    // No kind of pattern is chosen yet, so the first stage holds.
    scene.model->SelectDistractors();
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::SymbolSelect);

    scene.model->SelectPatternType(PatternType::Alphanumeric);
    scene.alpha->SetTarget("T");
    scene.alpha->SetDistractors("LT");
    scene.model->SelectDistractors();
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::TargetSelect) << "the target is among the distractors";
    scene.alpha->SetDistractors("L");
    scene.model->SelectDistractors();
    // Letters and digits have target and distractors on one stage, so the next is the trial count;
    // shapes, below, pass through a distractor stage first.
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::TrialSelect);
    EXPECT_TRUE(trials.ActiveSelf());
    scene.model->SelectDistractors();
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::InProgress);
    // The design is saved on the step into the run, and further presses change nothing.
    EXPECT_EQ(scene.model->alphaExperiments.size(), 1u);
    scene.model->SelectDistractors();
    EXPECT_EQ(scene.model->ReturnCurrentStage(), SPExperimentStage::InProgress);

    // A second scene, so the shape design starts from the first stage with empty lists.
    SearchScene shapes;
    shapes.model->SelectPatternType(PatternType::Shapes);
    shapes.shapes->SetTargetShape(Shapes::Triangle);
    shapes.model->SelectDistractors();
    EXPECT_EQ(shapes.model->ReturnCurrentStage(), SPExperimentStage::TargetSelect) << "no colour chosen yet";
    shapes.shapes->SetTargetColour({1, 0, 0, 1});
    shapes.model->SelectDistractors();
    EXPECT_EQ(shapes.model->ReturnCurrentStage(), SPExperimentStage::DistractorSelect);
    shapes.shapes->SetDistractorShape(Shapes::Square);
    shapes.model->SelectDistractors();
    // The distractor also needs both its shape and its colour before the stage is complete.
    EXPECT_EQ(shapes.model->ReturnCurrentStage(), SPExperimentStage::DistractorSelect);
    shapes.shapes->SetDistractorColour({0, 0, 1, 1});
    shapes.model->SelectDistractors();
    EXPECT_EQ(shapes.model->ReturnCurrentStage(), SPExperimentStage::TrialSelect);
    shapes.model->SelectDistractors();
    // One chosen distractor yields three kinds of distractor for the trials, yet it is saved as a
    // single design.
    EXPECT_EQ(shapes.shapes->DistractorKinds().size(), 3u);
    EXPECT_EQ(shapes.model->shapeExperiments.size(), 1u);
}

// Too short an array gives the clear colour rather than a read past its end. With four entries the
// order of the components is kept in both directions.
TEST(Colours, ArraysOfFewerThanFourEntriesGiveAClearColour) {
    const float three[] = {1, 1, 1};
    EXPECT_EQ(SearchPatternController::ReturnColour(three), engine::Color::Clear());
    const float four[] = {0.25f, 0.5f, 0.75f, 1};
    EXPECT_EQ(SearchPatternController::ReturnColour(four), (engine::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(SearchPatternController::ReturnColourArray({0.1f, 0.2f, 0.3f, 0.4f}), (ColourArray{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace

namespace {

// The label and the model read the same slider but treat a fraction differently.
TEST(TrialSlider, TheLabelShowsTheValueAndTheModelTakesItsWholePart) {
    searchtest::SearchScene scene;
    engine::SceneObject& sliderObject = scene.canvas->AddChild("trialSlider");
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.SetRange(4, 60);
    slider.SetValue(20);
    engine::SceneObject& label = scene.canvas->AddChild("trialValue");
    auto& text = label.AddComponent<engine::Text>();
    {
        // The component gets its slider before the scope closes, so it is complete when the engine
        // first steps.
        engine::ConstructionScope scope(scene.engine->Lifecycles());
        label.AddComponent<game::DisplayTrialValue>().trialSlider = &slider;
    }
    scene.engine.Step();
    EXPECT_EQ(scene.model->numTrials, 20);
    EXPECT_EQ(text.Content(), "20");
    // 12.7 becomes 12 trials, cut off and not rounded to 13, while the label keeps the decimal.
    slider.SetValue(12.7f);
    scene.engine.Step();
    EXPECT_EQ(scene.model->numTrials, 12);
    EXPECT_EQ(text.Content(), "12.7");
}

}  // namespace
