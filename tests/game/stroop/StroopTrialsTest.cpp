// The Stroop trials: what each run shows (20 trials, five of each kind, words that name their ink
// or never do, the other words equally often), how an answer is judged in each task, the turned
// word, the response times on the frame clock, the wait before the next word, and that only the
// first answer to a word counts.
#include "game/stroop/ExperimentColours.h"
#include "game/stroop/FeedbackMarks.h"
#include "game/stroop/OutlinedWord.h"
#include "tests/game/stroop/StroopSceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace game;
using stroopfixture::StroopScene;

namespace {

// The reverse of ColourName: gives the index of the colour with this name, or -1 when no colour
// has it.
int ColourIndex(const std::string& word) {
    for (int i = 0; i < COLOUR_COUNT; ++i)
        if (ColourName(static_cast<ExperimentColours>(i)) == word) return i;
    return -1;
}

TEST(StroopTrials, EveryRunHasTwentyTrialsFiveOfEachKindAndMatchingWordsNameTheirInk) {
    // The counts must hold for every seed, since each run deals out exactly five of each kind and
    // only their order is random.
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        StroopScene scene(seed);
        StroopPatternController& controller = scene.Controller();
        controller.SpawnExperiment();
        std::array<int, TEST_TYPE_COUNT> kinds{};
        for (int trial = 0; trial < StroopPatternController::NUM_TRIALS; ++trial) {
            // Worked out from the word and the ink themselves, then compared with what the trial's
            // type and the match field claim.
            const bool namesItsInk = controller.randomColorText == ColourName(controller.rand);
            EXPECT_EQ(namesItsInk, TraitsOf(controller.randTest).colorMatches) << "seed " << seed << " trial " << trial;
            EXPECT_EQ(controller.match, namesItsInk ? 1 : 0);
            EXPECT_EQ(controller.fontColor, InkOf(controller.rand));
            EXPECT_EQ(controller.word->Content(), controller.randomColorText);
            ++kinds[static_cast<std::size_t>(controller.randTest)];
            // Waits of 3 to 6 frames and a wrong answer on every third trial show that neither
            // changes the mix of kinds. AnswerAfter also waits out the pause, so the next pass of
            // the loop sees the next word.
            scene.AnswerAfter(3 + trial % 4, trial % 3 != 0);
        }
        EXPECT_TRUE(scene.ResultsShown()) << "seed " << seed;
        ASSERT_EQ(scene.Records().size(), 20u) << "seed " << seed;
        std::array<int, TEST_TYPE_COUNT> recorded{};
        // Counts the kinds again from the saved records. The tally above comes from the controller
        // while each word is shown, so the two together cover both showing and saving.
        for (const StroopTest& test : scene.Records()) ++recorded[static_cast<std::size_t>(test.testType)];
        EXPECT_EQ(kinds, (std::array<int, 4>{5, 5, 5, 5})) << "seed " << seed;
        EXPECT_EQ(recorded, (std::array<int, 4>{5, 5, 5, 5})) << "seed " << seed;
    }
}

TEST(StroopTrials, TheWordOfANonMatchingTrialIsEachOfTheOtherFiveAboutEquallyOften) {
    // For each ink, how often each word was shown on a non-matching trial.
    std::map<int, std::array<int, COLOUR_COUNT>> seen;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        StroopScene scene(seed);
        for (int run = 0; run < 60; ++run) {
            StroopPatternController& controller = scene.Controller();
            for (int trial = 0; trial < StroopPatternController::NUM_TRIALS; ++trial) {
                // Called again without an answer, so each call moves straight on to the next trial
                // and 4800 trials need no waiting.
                controller.SpawnExperiment();
                if (!controller.colorMatches)
                    ++seen[static_cast<int>(controller.rand)][static_cast<std::size_t>(ColourIndex(controller.randomColorText))];
            }
            // Twenty calls use up a run, and loading the scene begins a fresh one. The controller
            // is fetched again at the top of each run because a reference from before the load
            // must not be kept.
            scene.Load();
        }
    }
    // 4 x 60 x 10 non-matching trials: about 400 per ink, 80 per other word.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [ink, words] : seen) {
        int total = 0;
        for (int count : words) total += count;
        // On a non-matching trial the word must not name its own ink.
        EXPECT_EQ(words[static_cast<std::size_t>(ink)], 0) << "ink " << ink;
        for (int word = 0; word < COLOUR_COUNT; ++word) {
            if (word == ink) continue;
            const double share = static_cast<double>(words[static_cast<std::size_t>(word)]) / total;
            // Five words share the trials, so each should get a fifth. At about 400 trials per ink
            // the tolerance allows roughly 52 to 108 showings of a word.
            EXPECT_NEAR(share, 0.2, 0.07) << "ink " << ink << " word " << word;
        }
    }
}

// One case: the task, the index of the colour pressed, and the value isCorrect should take, 1 for
// right and 0 for wrong.
struct Judged {
    bool wordTask;
    int selection;
    int expected;
};

// "Blue" in red ink: the colour task wants Red (0), the word task Blue (1).
TEST(StroopTrials, AnAnswerIsJudgedByTheInkInTheColourTaskAndByTheWordInTheWordTask) {
    // The last row presses a colour that is neither the word nor the ink, and it is wrong as well.
    const Judged table[] = {{false, 0, 1}, {false, 1, 0}, {true, 1, 1}, {true, 0, 0}, {true, 3, 0}};
    for (const Judged& row : table) {
        // A new scene for each row, so exactly one record is expected each time.
        StroopScene scene;
        StroopPatternController& controller = scene.Controller();
        if (row.wordTask) controller.SetTestType();
        controller.SpawnExperiment();
        // Ink and word are overwritten after the spawn to get a known conflict whatever the seed
        // drew. This works because the answer is judged by these fields at the moment of the
        // press.
        controller.rand = ExperimentColours::Red;
        controller.randomColorText = "Blue";
        scene.engine.StepFrames(4);
        scene.Response().DetermineResponse(row.selection);
        const std::string which = std::string(row.wordTask ? "word task" : "colour task") + ", button " +
                                  std::to_string(row.selection);
        EXPECT_EQ(scene.Response().isCorrect, row.expected) << which;
        ASSERT_EQ(scene.Records().size(), 1u) << which;
        EXPECT_EQ(scene.Records()[0].correct, row.expected) << which;
        EXPECT_EQ(scene.Records()[0].isWord, row.wordTask) << which;
        const engine::Image& mark = *scene.Response().image;
        // sprite1 is the mark for a right answer and sprite2 the one for a wrong answer; the tint
        // has to change along with it.
        EXPECT_EQ(mark.GetSprite(), row.expected ? scene.Response().sprite1 : scene.Response().sprite2) << which;
        EXPECT_EQ(mark.GetColor(), row.expected ? StroopResponse::RIGHT_TINT : StroopResponse::WRONG_TINT) << which;
        EXPECT_EQ(controller.treatment, row.wordTask ? "match_word" : "match_color");
    }
}

TEST(StroopTrials, TheTaskSwitchesSetTheTreatmentAndTheWordTaskShowsItsInstructions) {
    StroopScene scene;
    StroopPatternController& controller = scene.Controller();
    EXPECT_FALSE(controller.isWord);
    EXPECT_EQ(controller.treatment, "match_color");
    EXPECT_EQ(controller.experiment, "E2");
    controller.SetTestType();
    EXPECT_TRUE(controller.isWord);
    EXPECT_EQ(controller.treatment, "match_word");
    EXPECT_TRUE(controller.wordInstruction[0]->ActiveSelf());
    EXPECT_FALSE(controller.colourInstruction[0]->ActiveSelf());
    // Leaves the word task again: both the flag and the treatment must return to their starting
    // values.
    controller.Back();
    EXPECT_FALSE(controller.isWord);
    EXPECT_EQ(controller.treatment, "match_color");
}

TEST(StroopTrials, AnUpsideDownWordIsTurnedAboutItsCentreAndTheNextUprightOneIsTurnedBack) {
    StroopScene scene(3);
    StroopPatternController& controller = scene.Controller();
    engine::SceneObject& word = controller.word->Object();
    // Taken before the first word appears and used as the reference for all twenty. A turn about
    // any point other than the centre would shift the rectangle and show up as a difference.
    const engine::Vec2 centre = word.Transform().WorldRect().Center();
    bool sawTurned = false;
    bool sawTurnedBack = false;
    controller.SpawnExperiment();
    for (int trial = 0; trial < StroopPatternController::NUM_TRIALS; ++trial) {
        EXPECT_EQ(word.Transform().rotation, controller.isUpsideDown ? 180.0f : 0.0f) << "trial " << trial;
        // wordOrder is 1 for an upright word and 0 for a turned one, the opposite sense to
        // isUpsideDown.
        EXPECT_EQ(controller.wordOrder, controller.isUpsideDown ? 0 : 1);
        const engine::Vec2 now = word.Transform().WorldRect().Center();
        EXPECT_NEAR(now.x, centre.x, 0.01f);
        EXPECT_NEAR(now.y, centre.y, 0.01f);
        // Kept from before the answer, because AnswerAfter runs on until the next word has
        // replaced this one.
        const bool wasTurned = controller.isUpsideDown;
        scene.AnswerAfter(2);
        // After the twentieth answer no further word is shown, yet the closing call still draws a
        // type, so isUpsideDown no longer describes a word on screen.
        if (trial + 1 == StroopPatternController::NUM_TRIALS) break;
        if (!wasTurned && controller.isUpsideDown) sawTurned = true;
        if (wasTurned && !controller.isUpsideDown) {
            sawTurnedBack = true;
            EXPECT_EQ(word.Transform().rotation, 0.0f);
        }
    }
    // Makes sure the run really had a change in each direction; otherwise the checks in the loop
    // could pass without a turn being undone.
    EXPECT_TRUE(sawTurned);
    EXPECT_TRUE(sawTurnedBack);
}

TEST(StroopTrials, ResponseTimesAreWholeFramesOfTheClockKeptToTwoDecimals) {
    StroopScene scene;
    StroopPatternController& controller = scene.Controller();
    controller.SpawnExperiment();
    // 15.625 ms, which is exact in binary, so dividing a time by it gives a whole number with no
    // rounding error.
    const double frameMs = stroopfixture::FRAME * 1000.0;
    for (int trial = 0; trial < StroopPatternController::NUM_TRIALS; ++trial) {
        scene.engine.StepFrames(1 + trial);
        scene.Response().DetermineResponse(scene.Answer(true));
        const double raw = scene.Response().responseMilliseconds;
        const double frames = raw / frameMs;
        EXPECT_EQ(frames, std::round(frames)) << raw;
        // At least, not exactly: the 0.25 s wait below is 16 frames, and the next word appears in
        // the 13th, so from the second trial on a few frames have already passed before the count
        // starts.
        EXPECT_GE(frames, 1 + trial);
        // The response keeps the unrounded time and the record the rounded one: a single frame is
        // 15.625 in the first and 15.62 in the second.
        EXPECT_EQ(scene.Records().back().responseTime, StroopDataController::RoundToHundredths(static_cast<float>(raw)));
        scene.engine.StepSeconds(0.25f);
    }
}

TEST(StroopTrials, AResponseTimeIsStoredRoundedToTwoDecimalsHalfToEven) {
    const struct {
        float in;
        float out;
    } table[] = {{812.3456f, 812.35f}, {15.625f, 15.62f}, {46.875f, 46.88f}, {0.125f, 0.12f}, {700, 700}, {1234.5f, 1234.5f}};
    // Ties go to the even last digit: 15.625 becomes 15.62 because 2 is even, and 46.875 becomes
    // 46.88 because 7 is odd. Both are exact as floats, so they are true ties.
    for (const auto& row : table) {
        EXPECT_EQ(StroopDataController::RoundToHundredths(row.in), row.out) << row.in;
        StroopScene scene;
        scene.Recorder().SaveTest(1, row.in, false, 1, 0, TestType::NotMatchRSU);
        EXPECT_EQ(scene.Records().back().responseTime, row.out);
    }
    // The order of values differs from SaveTest: here the time comes first and correct is fifth,
    // while SaveTest takes correct first. The type is written to JSON as its number, 3 for this
    // kind.
    StroopTest record{734.25f, false, 1, 0, 1, TestType::NotMatchRSU};
    EXPECT_EQ(record.ReturnJSON(), R"({"responseTime":734.25,"isWord":false,"wordOrder":1,"match":0,"correct":1,"testType":3})");
}

TEST(StroopTrials, TheResultsOpenAtTheCallAfterTheTwentiethAnswerTwoTenthsOfASecondLater) {
    StroopScene scene;
    scene.Controller().SpawnExperiment();
    // Stops one short, so the twentieth word is on screen and the last answer can be followed
    // frame by frame.
    for (int trial = 0; trial < StroopPatternController::NUM_TRIALS - 1; ++trial) scene.AnswerAfter(3);
    EXPECT_EQ(scene.Controller().CurTrial(), 20);
    EXPECT_FALSE(scene.ResultsShown());
    scene.engine.StepFrames(3);
    scene.Response().DetermineResponse(0);
    // The record is saved at the press itself, before the wait is over.
    EXPECT_EQ(scene.Records().size(), 20u);
    // 0.2 s is 12.8 frames of 1/64 s: the wait is over in the 13th.
    scene.engine.StepFrames(12);
    EXPECT_FALSE(scene.ResultsShown());
    // The trial screen stays up during the wait, so the last mark can be seen before the results
    // replace it.
    EXPECT_TRUE(scene.Controller().Object().ActiveInHierarchy());
    scene.engine.StepFrames(1);
    EXPECT_TRUE(scene.ResultsShown());
    EXPECT_FALSE(scene.Controller().Object().ActiveInHierarchy()) << "the trial screen is hidden";
    EXPECT_EQ(scene.engine.Logs().Count("saving stroop"), 1u);
    // The frames from the first word to the end of the run were audited, in one line.
    std::size_t audits = 0;
    // Matches the start of the line only, as the rest depends on the frames of the run.
    for (const engine::LogLine& line : scene.engine.Logs().Lines())
        if (line.text.starts_with("Frame audit (Stroop): ")) ++audits;
    EXPECT_EQ(audits, 1u);
    // The call that ended the run drew a type of its own.
    EXPECT_EQ(scene.Controller().CurTrial(), 21);
}

TEST(StroopTrials, ADoubleTapRecordsOneTrialAndTheNextWordTakesAnswersAgain) {
    StroopScene scene;
    StroopPatternController& controller = scene.Controller();
    controller.SpawnExperiment();
    scene.engine.StepFrames(4);
    scene.Response().DetermineResponse(scene.Answer(true));
    scene.engine.StepFrames(2);
    // The second press of a double tap, and a late one just before the next word.
    scene.Response().DetermineResponse(scene.Answer(false));
    // Ten frames after the first answer, still inside the 13-frame wait, so the press that follows
    // must be ignored too.
    scene.engine.StepFrames(8);
    scene.Response().DetermineResponse(scene.Answer(false));
    ASSERT_EQ(scene.Records().size(), 1u);
    EXPECT_EQ(scene.Records()[0].correct, 1);
    EXPECT_EQ(scene.Response().isCorrect, 1) << "the mark still shows the first answer";
    EXPECT_EQ(scene.Records()[0].responseTime, 62.5f) << "four frames of 1/64 s";
    EXPECT_EQ(controller.CurTrial(), 1);
    // This passes the 13th frame after the first answer. Had the ignored presses started waits of
    // their own, the trial number would go beyond 2.
    scene.engine.StepSeconds(0.1f);
    EXPECT_EQ(controller.CurTrial(), 2) << "one next word, 0.2 s after the first answer";
    EXPECT_TRUE(scene.Response().AcceptsAnswers());
    scene.engine.StepFrames(3);
    scene.Response().DetermineResponse(scene.Answer(true));
    EXPECT_EQ(scene.Records().size(), 2u);
    // Far longer than one wait, so a second advance left over from the double tap would have
    // happened by now and the number would be 4.
    scene.engine.StepSeconds(0.5f);
    EXPECT_EQ(controller.CurTrial(), 3) << "no trial skipped";
}

TEST(StroopTrials, NoAnswerCountsBeforeTheFirstWordOrAfterTheRun) {
    StroopScene scene;
    // The scene is loaded and running, but no word has been spawned, so there is nothing to
    // answer.
    scene.Response().DetermineResponse(0);
    EXPECT_TRUE(scene.Records().empty());
    scene.Controller().SpawnExperiment();
    for (int trial = 0; trial < StroopPatternController::NUM_TRIALS; ++trial) scene.AnswerAfter(2);
    ASSERT_TRUE(scene.ResultsShown());
    scene.Response().DetermineResponse(0);
    // Gives an answer wrongly accepted after the run time to add a record or save the run again
    // before the counts are checked.
    scene.engine.StepSeconds(0.5f);
    EXPECT_EQ(scene.Records().size(), 20u);
    EXPECT_EQ(scene.engine.Logs().Count("saving stroop"), 1u);
}

TEST(StroopTrials, AnAnswerFadesTheWordAndTheNextWordShowsFully) {
    StroopScene scene;
    StroopPatternController& controller = scene.Controller();
    controller.SpawnExperiment();
    EXPECT_EQ(controller.word->Alpha(), 1.0f);
    scene.engine.StepFrames(3);
    scene.Response().DetermineResponse(0);
    // The drop happens at the press, before any frame has run; the rest of the fade needs frames.
    EXPECT_FLOAT_EQ(controller.word->Alpha(), 0.05f);
    // Five frames are about 78 ms: past the 50 ms fade, but well before the next word at 0.2 s, so
    // the mark is still showing.
    scene.engine.StepFrames(5);
    EXPECT_EQ(controller.word->Alpha(), 0.0f) << "faded out within 0.05 s";
    EXPECT_NE(scene.Response().image->GetSprite(), nullptr);
    // Together with the five frames above this passes the end of the wait. The new word is fully
    // visible, and the mark has lost both its sprite and its tint.
    scene.engine.StepSeconds(0.2f);
    EXPECT_EQ(controller.word->Alpha(), 1.0f);
    EXPECT_EQ(scene.Response().image->GetSprite(), nullptr);
    EXPECT_EQ(scene.Response().image->GetColor(), StroopResponse::CLEARED_MARK);
}

TEST(StroopTrials, TheFeedbackMarksAreATickAndACrossOfTheirOwn) {
    const auto tick = FeedbackMarks::Tick();
    const auto cross = FeedbackMarks::Cross();
    // Stops the test if either mark is absent, since both are dereferenced below.
    ASSERT_TRUE(tick && cross);
    EXPECT_EQ(tick->Width(), FeedbackMarks::SIZE);
    EXPECT_EQ(cross->Height(), FeedbackMarks::SIZE);
}

}  // namespace
