/*
 * Runs search trials through a scene fixture and checks what is spawned, where it is placed and
 * what is recorded. A test starts either the letter or the shape controller with a trial limit,
 * sets numObjects on the shared model beforehand if it needs a fixed count, and then calls
 * SpawnExperiment. From there PlayerResponse records an answer and brings up the next trial, so a
 * run moves on by answers alone. Tests about random draws call SpawnExperiment repeatedly instead,
 * and rely on wide tolerances.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/search/trials/PlayerResponse.h"
#include "game/ui/LabelText.h"
#include "tests/game/search/SearchSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace game;
using searchtest::SearchScene;
using searchtest::SYMBOL_SIZE;

namespace {

constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color BLUE{0, 0, 1, 1};

// Compares whole labels, so each symbol counts at most once.
int CountLabel(const std::vector<engine::SceneObject*>& symbols, const std::string& text) {
    int count = 0;
    for (const auto* symbol : symbols) count += LabelText(*symbol) == text ? 1 : 0;
    return count;
}

// Each symbol must carry a PatternPosition, because the pointer is used without a check. An empty
// list counts as placed.
bool AllPlaced(const std::vector<engine::SceneObject*>& symbols) {
    for (auto* symbol : symbols)
        if (!symbol->GetComponent<PatternPosition>()->positionSet) return false;
    return true;
}

TEST(TrialSpawning, TheFirstFourTrialsShowTheScheduleWithOneTargetWhenPresent) {
    SearchScene scene;
    // The limit of 10 lies above the four trials checked, so the fourth answer does not end the
    // run.
    scene.StartAlpha("T", "L", 10);
    scene.alpha->SpawnExperiment();
    // SpawnExperiment is not called again in this loop: the PlayerResponse at its end spawns the
    // next size, so the answer must come after all checks of the current symbols.
    for (int expected : {4, 8, 16, 32}) {
        const auto symbols = scene.Symbols();
        ASSERT_EQ(static_cast<int>(symbols.size()), expected);
        EXPECT_EQ(CountLabel(symbols, "T"), scene.alpha->HasTarget() ? 1 : 0);
        // The target takes one of the scheduled places and does not add to them: 8 symbols with a
        // target are one T and seven L.
        EXPECT_EQ(CountLabel(symbols, "L"), expected - (scene.alpha->HasTarget() ? 1 : 0));
        EXPECT_EQ(symbols.front()->Name(), "AlphaSymbol0");
        EXPECT_EQ(symbols.front()->Parent(), scene.gamePanel);
        scene.engine.Step();
        scene.alpha->PlayerResponse(true);
    }
}

TEST(TrialSpawning, ShapeDistractorsAreThreeKindsAtAThirdEach) {
    SearchScene scene(7);
    scene.model->numObjects = {32};
    // The limit of 1000 stays far above the 60 spawns below.
    scene.StartShapes(Shapes::Triangle, RED, Shapes::Square, BLUE, 1000);
    // Triangle and square in red and blue make four pairs. Red triangle is the target, which
    // leaves three kinds of distractor: blue triangle, red square and blue square.
    std::map<std::pair<Shapes, bool>, int> kinds;  // shape, red
    int targets = 0;
    int trialsWithTarget = 0;
    for (int trial = 0; trial < 60; ++trial) {
        scene.shapes->SpawnExperiment();
        const auto symbols = scene.Symbols();
        trialsWithTarget += scene.shapes->HasTarget() ? 1 : 0;
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            const Shape* shape = symbols[i]->GetComponent<Shape>();
            const bool red = shape->ShownColour() == RED;
            // When there is a target it is the first symbol, so index 0 is checked for both target
            // features and kept out of the distractor counts.
            if (scene.shapes->HasTarget() && i == 0) {
                EXPECT_TRUE(shape->ShownShape() == Shapes::Triangle && red);
                ++targets;
                continue;
            }
            EXPECT_FALSE(shape->ShownShape() == Shapes::Triangle && red) << "a distractor with both target features";
            ++kinds[{shape->ShownShape(), red}];
        }
        scene.engine.Step();
    }
    EXPECT_EQ(targets, trialsWithTarget);
    // The bounds lie evenly around 30, half of the 60 trials, and leave room for the spread of a
    // random draw.
    EXPECT_GT(trialsWithTarget, 15);
    EXPECT_LT(trialsWithTarget, 45);
    ASSERT_EQ(kinds.size(), 3u);
    int total = 0;
    for (const auto& [kind, count] : kinds) total += count;
    // 60 trials of 32 symbols are 1920, and taking off 16 to 44 targets leaves about 1900
    // distractors. Each kind's share must lie between about 0.293 and 0.373.
    for (const auto& [kind, count] : kinds) EXPECT_NEAR(static_cast<double>(count) / total, 1.0 / 3, 0.04);
}

TEST(TrialSpawning, RepeatedDistractorCharactersWeightTheDraw) {
    SearchScene scene(3);
    scene.model->numObjects = {32};
    // A fills two of the three places in the string, so it should be drawn twice as often as B.
    // Over 40 trials of 32 symbols that is roughly 840 A to 420 B.
    scene.StartAlpha("T", "AAB", 1000);
    int a = 0;
    int b = 0;
    for (int trial = 0; trial < 40; ++trial) {
        scene.alpha->SpawnExperiment();
        a += CountLabel(scene.Symbols(), "A");
        b += CountLabel(scene.Symbols(), "B");
        scene.engine.Step();
    }
    // The cast keeps the division from being cut to a whole number, which would hide a ratio such
    // as 1.7 or 2.4.
    EXPECT_NEAR(static_cast<double>(a) / b, 2.0, 0.25);
}

TEST(SymbolPlacement, PlacedSymbolsKeepTheGapAndStayOutOfTheBottomBand) {
    SearchScene scene(11);
    scene.model->numObjects = {32};
    scene.StartAlpha("T", "L", 100);
    const engine::Vec2 area = scene.canvas->Transform().Size();
    // The limits below are worked out from this size, so a different canvas stops the test here.
    ASSERT_EQ(area, (engine::Vec2{1280, 720}));
    for (int trial = 0; trial < 10; ++trial) {
        scene.alpha->SpawnExperiment();
        const auto symbols = scene.Symbols();
        // Positions are read only after these frames, by which time positionSet must be true on
        // each symbol.
        scene.engine.StepFrames(3);
        ASSERT_TRUE(AllPlaced(symbols));
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            const engine::Vec2 at = symbols[i]->Transform().anchoredPosition;
            // Positions are measured from the canvas centre, so y runs from -360 to 360. The
            // bottom limit is 75 units further in than the top one, and that strip is the band
            // kept free.
            EXPECT_GE(at.y, -area.y / 2 + SYMBOL_SIZE.y + 75) << "in the bottom band";
            EXPECT_LE(at.y, area.y / 2 - SYMBOL_SIZE.y);
            EXPECT_GE(at.x, -area.x / 2 + SYMBOL_SIZE.x);
            EXPECT_LE(at.x, area.x / 2 - SYMBOL_SIZE.x);
            // Taking j below i visits each pair once and never compares a symbol with itself; 32
            // symbols give 496 pairs.
            for (std::size_t j = 0; j < i; ++j) {
                const engine::Vec2 other = symbols[j]->Transform().anchoredPosition;
                // Two symbols are clear of each other if they are far enough apart on one axis.
                // Neighbours in a row may share the same y as long as their x differs by a
                // symbol's width plus 5.
                const bool apart = std::abs(at.x - other.x) >= SYMBOL_SIZE.x + 5 || std::abs(at.y - other.y) >= SYMBOL_SIZE.y + 5;
                EXPECT_TRUE(apart) << symbols[i]->Name() << " is closer than 5 units to " << symbols[j]->Name();
            }
        }
        EXPECT_FALSE(scene.engine.Logs().Contains("Couldn't find"));
        scene.engine.Step();
    }
}

TEST(SymbolPlacement, ASymbolWithNoFreePlaceStaysAtItsFortiethDrawAndSaysSo) {
    SearchScene scene;
    scene.model->numObjects = {4};
    scene.StartAlpha("T", "L", 10);
    engine::SceneObject& blocker = scene.engine.CreateObject("blocker");
    blocker.Transform().SetWorldPosition(scene.canvas->Transform().WorldPosition());
    // Centred on the canvas, the collider reaches 2500 units each way, while the canvas reaches
    // only 640 and 360, so there is no free place to draw.
    blocker.AddComponent<engine::BoxCollider>().size = {5000, 5000};
    scene.alpha->SpawnExperiment();
    const auto symbols = scene.Symbols();
    scene.engine.StepFrames(3);
    ASSERT_TRUE(AllPlaced(symbols));
    for (const auto* symbol : symbols) {
        EXPECT_TRUE(scene.engine.Logs().Contains("Couldn't find " + symbol->Name())) << symbol->Name();
        // Giving up keeps the last random draw; the symbol must not fall back to where it was
        // spawned.
        EXPECT_NE(symbol->Transform().anchoredPosition, (engine::Vec2{0, -300})) << "left at the spawn marker";
    }
    // One message for each of the four symbols, although three frames have passed: a symbol that
    // gave up does not try again.
    EXPECT_EQ(scene.engine.Logs().Count("Couldn't find "), 4u);
    // Once placed, a symbol never moves again.
    const engine::Vec2 before = symbols[0]->Transform().anchoredPosition;
    scene.engine.StepFrames(5);
    EXPECT_EQ(symbols[0]->Transform().anchoredPosition, before);
}

TEST(TrialRun, TenAnsweredTrialsGiveTenRecordsInOrderThenTheResultsScreen) {
    SearchScene scene;
    scene.StartAlpha("T", "L", 10);
    scene.alpha->SpawnExperiment();
    std::vector<bool> shown;
    for (int trial = 0; trial < 10; ++trial) {
        // Read before the answer, since PlayerResponse moves on to the next trial and HasTarget
        // would then describe that one.
        shown.push_back(scene.alpha->HasTarget());
        // Each trial waits one frame longer than the last, so every record has its own time and a
        // swapped or lost record shows up.
        scene.engine.StepFrames(trial + 1);
        scene.alpha->PlayerResponse(trial % 3 == 0);
    }
    const auto& tests = scene.recorder->ReturnTests();
    ASSERT_EQ(tests.size(), 10u);
    const int sizes[] = {4, 8, 16, 32};
    for (int i = 0; i < 10; ++i) {
        const game::Test& test = tests[static_cast<std::size_t>(i)];
        // Only the first four sizes follow the fixed schedule, so later ones are not compared.
        if (i < 4) {
            EXPECT_EQ(test.numTargets, sizes[i]);
        }
        EXPECT_EQ(test.pattern, PatternType::Alphanumeric);
        EXPECT_EQ(test.hasTarget, shown[static_cast<std::size_t>(i)]);
        EXPECT_EQ(test.playerResponse, i % 3 == 0);
        // Summed frame times: with a frame time of 1/64 s every time is exact.
        EXPECT_EQ(test.responseTime, (i + 1) * 15.625f) << "trial " << i;
    }
    EXPECT_TRUE(scene.resultPanel->ActiveSelf());
    EXPECT_FALSE(scene.image->ActiveSelf());
    EXPECT_EQ(scene.alpha->CurTrialNum(), 10) << "nothing is spawned after the last answer";
    // The frames from the first trial to the last answer are audited: 1 + 2 + ... + 10 of them.
    EXPECT_TRUE(scene.engine.Logs().Contains("Frame audit (visual search): 55 loop passes"));
    // Each trial marks its onset; with no display to present them none is ever on screen.
    EXPECT_TRUE(scene.engine.Logs().Contains("no stimulus onset presented, 10 stimuli never presented"));
    // The text is pinned as a whole, with its field order and the pattern written as a number.
    // Only hasTarget depends on the draw and is filled in from what was shown.
    EXPECT_EQ(tests.front().ReturnJSON(),
              "{\"responseTime\":15.625,\"pattern\":0,\"hasTarget\":" + std::string(shown[0] ? "true" : "false") +
                  ",\"playerResponse\":true,\"numTargets\":4}");
}

TEST(TrialRun, PausedTimeIsNotCounted) {
    SearchScene scene;
    scene.StartShapes(Shapes::Triangle, RED, Shapes::Square, BLUE, 5);
    scene.shapes->SpawnExperiment();
    scene.engine.StepFrames(4);
    scene.engine->Time().SetTimeScale(0);
    // These 30 frames pass at time scale 0 and must add nothing: 4 frames before and 2 after give
    // 6 * 15.625 = 93.75 ms.
    scene.engine.StepFrames(30);
    scene.engine->Time().SetTimeScale(1);
    scene.engine.StepFrames(2);
    scene.shapes->PlayerResponse(false);
    ASSERT_EQ(scene.recorder->ReturnTests().size(), 1u);
    EXPECT_EQ(scene.recorder->ReturnTests()[0].responseTime, 6 * 15.625f);
    EXPECT_EQ(scene.shapes->reactionMilliseconds, 6 * 15.625f);
    EXPECT_EQ(scene.recorder->ReturnTests()[0].pattern, PatternType::Shapes);
}

TEST(TrialRun, AnswerButtonsPassTheirAnswerToTheControllerOfTheCurrentKind) {
    SearchScene scene;
    // The button holds only its answer; the pattern type selected here decides which controller
    // receives it.
    scene.model->SelectPatternType(PatternType::Shapes);
    scene.StartShapes(Shapes::Triangle, RED, Shapes::Square, BLUE, 5);
    scene.shapes->SpawnExperiment();
    engine::SceneObject& present = scene.canvas->AddChild("presentButton");
    auto& button = present.AddComponent<engine::Button>();
    present.AddComponent<PlayerResponse>().isPositive = true;
    scene.engine.Step();
    button.Click();
    ASSERT_EQ(scene.recorder->ReturnTests().size(), 1u);
    EXPECT_TRUE(scene.recorder->ReturnTests()[0].playerResponse);
    // SpawnExperiment made trial 1 and the click, by answering it, brought up trial 2. The letter
    // controller stays at 0, so the click did not reach it as well.
    EXPECT_EQ(scene.shapes->CurTrialNum(), 2);
    EXPECT_EQ(scene.alpha->CurTrialNum(), 0);
}

}  // namespace
