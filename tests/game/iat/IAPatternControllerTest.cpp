// The IAT's seven parts as the controller runs them: what a press records and when it records
// nothing, which side each word belongs on (checked against the labels the student sees), the
// coin that sets the sides of the combined parts, the word draws and the instruction texts.
#include "game/iat/IAPatternController.h"
#include "tests/game/iat/IatSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace game;
using iattest::IatScene;

namespace {

// The category label that names the list a test word comes from ("science3" is a science word).
std::string LabelOf(const std::string& word) {
    // Female and male words each appear under two prefixes, so "femaleName2" and "female2" both
    // give the Female label. The labels keep their bold tags because the tests search for them
    // inside the tagged corner text.
    const std::pair<const char*, const char*> labels[] = {
        {"femaleName", "<b>Female</b>"}, {"maleName", "<b>Male</b>"}, {"female", "<b>Female</b>"},
        {"male", "<b>Male</b>"}, {"science", "<b>Science</b>"}, {"art", "<b>Liberal Arts</b>"},
        {"career", "<b>Career</b>"}, {"family", "<b>Family</b>"}};
    // rfind from position 0 can match only at the start of the word, so "femaleName2" is not taken
    // for a "maleName" word.
    for (const auto& [prefix, label] : labels)
        if (word.rfind(prefix, 0) == 0) return label;
    return "";
}

// The word without its trailing digits, so that "science3" and "science7" both give "science" and
// draws can be compared by list. The loop tests for an empty string before back(), which must not
// be called on one, and the cast keeps isdigit defined for negative char values.
std::string ListOf(const std::string& word) {
    std::string list = word;
    while (!list.empty() && std::isdigit(static_cast<unsigned char>(list.back()))) list.pop_back();
    return list;
}

// Three moments without a running trial: before part 1, before part 3 and after part 7. In the
// first and last both sides are pressed, so one of the two presses would have been the right
// answer had a trial been running.
TEST(IAPatternController, APressWhileTheInstructionsShowOrAfterTheEndRecordsNothing) {
  {
    IatScene scene;
    scene.controller->SpawnExperiment();
    ASSERT_TRUE(scene.panel->ActiveSelf());
    EXPECT_EQ(scene.TextOf(scene.controller->testInstructions1), "Part 1 of 7");
    for (bool left : {true, false}) scene.controller->PlayerResponse(left);
    EXPECT_EQ(scene.controller->curTrial, 0);
    EXPECT_FALSE(scene.controller->image->Object().ActiveSelf()) << "no error mark either";

    // Instructions of a recorded part, with the panel shown again by ChangeText.
    for (int part = 1; part <= 2; ++part) {
        scene.Ready();
        for (int trial = 0; trial < 15; ++trial) scene.Answer();
    }
    // Part 3 is the first recorded part. Parts 1 and 2 leave the list empty, so a press accepted
    // here would show up as a record.
    ASSERT_EQ(scene.controller->curTest, 3);
    ASSERT_TRUE(scene.panel->ActiveSelf());
    // The press goes to the side the controller itself calls correct, so a wrong side cannot be
    // the reason that nothing is recorded.
    scene.controller->PlayerResponse(scene.controller->CorrectSideIsLeft());
    EXPECT_TRUE(scene.recorder->tests.empty());
  }
    IatScene ended;
    ended.RunWholeTest();
    // The part number ends one past the last part. The four recorded parts of 15 trials give the
    // 60 records, and the two presses that follow must not add to them or store the run again.
    ASSERT_EQ(ended.controller->curTest, 8);
    EXPECT_FALSE(ended.panel2->ActiveSelf());
    EXPECT_TRUE(ended.resultsPanel->ActiveSelf());
    for (bool left : {true, false}) ended.controller->PlayerResponse(left);
    EXPECT_EQ(ended.recorder->tests.size(), 60u);
    EXPECT_EQ(ended.history->iatWrapper.myList.size(), 1u) << "the run is stored once";
}

// Parts 1 and 2 are played through first because they record nothing; the trial under test is the
// first one of part 3.
TEST(IAPatternController, AWrongPressThenTheRightOneGivesOneRecordTimedToTheRightPress) {
    IatScene scene;
    scene.controller->SpawnExperiment();
    for (int part = 1; part <= 2; ++part) {
        scene.Ready();
        for (int trial = 0; trial < 15; ++trial) scene.Answer();
    }
    scene.Ready();  // one frame after the spawn
    const std::string shown = scene.TextOf(scene.controller->word);
    scene.engine.StepFrames(4);
    // The correct side is read once, before any press, because the right press moves on to the
    // next trial and its side may differ.
    const bool left = scene.controller->CorrectSideIsLeft();
    // Repeated wrong presses must neither end the trial nor add records; they only leave the trial
    // marked as wrong.
    for (int press = 0; press < 3; ++press) scene.controller->PlayerResponse(!left);
    EXPECT_TRUE(scene.controller->image->Object().ActiveSelf());
    EXPECT_EQ(scene.controller->image->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(scene.TextOf(scene.controller->word), shown) << "the word stays";
    EXPECT_TRUE(scene.recorder->tests.empty());
    scene.engine.StepFrames(6);
    scene.controller->PlayerResponse(left);

    ASSERT_EQ(scene.recorder->tests.size(), 1u);
    // The press that ended the trial was right, yet the record stays false: the flag tells whether
    // the first press was right, while the time runs to the right one.
    EXPECT_FALSE(scene.recorder->tests[0].isCorrect);
    // The frames add up as 1 in Ready, 4 before the wrong presses and 6 after them, so 11. At 1/64
    // s each that is 171.875 ms.
    EXPECT_NEAR(scene.recorder->tests[0].responseTime, 11 * 1000.0f / 64.0f, 0.01f);
    EXPECT_EQ(scene.recorder->tests[0].pattern, scene.controller->pattern);
    EXPECT_FALSE(scene.controller->image->Object().ActiveSelf()) << "the next trial clears the mark";
    EXPECT_TRUE(scene.controller->isCorrect);
    // A second trial with no wrong press shows that the earlier mistake does not carry over into
    // the next record.
    scene.Answer();
    EXPECT_TRUE(scene.recorder->tests[1].isCorrect);
}

TEST(IAPatternController, AWholeTestRecordsFifteenTrialsOfEachPatternAndNothingInThePracticeParts) {
    IatScene scene;
    scene.controller->SpawnExperiment();
    for (int part = 1; part <= 7; ++part) {
        // Records are counted per part as a difference, so a practice part that recorded something
        // fails under its own number instead of being hidden in the total.
        const std::size_t before = scene.recorder->tests.size();
        scene.Ready();
        for (int trial = 0; trial < 15; ++trial) scene.Answer(1 + trial % 3);
        const std::size_t recorded = scene.recorder->tests.size() - before;
        EXPECT_EQ(recorded, IAPatternController::IsRecordedPart(part) ? 15u : 0u) << "part " << part;
    }
    // One audited run, from the first trial shown (not the instructions before it) to the last answer.
    EXPECT_EQ(scene.engine.Logs().Count("Frame audit (implicit association test)"), 1u);
    // The pattern's value is used as an index, so the enum must keep its four values within 0 to
    // 3.
    int perPattern[4] = {};
    for (const IATest& test : scene.recorder->tests) ++perPattern[static_cast<int>(test.pattern)];
    for (int count : perPattern) EXPECT_EQ(count, 15);
    EXPECT_EQ(scene.controller->curTest, 8);
}

// For several seeds: every word is accepted on the side whose label names its list, the coins of
// parts 3 and 6 give the patterns of the table, and part 5 puts arts on the left.
TEST(IAPatternController, SidesFollowTheCoinTableAndTheLabelsShown) {
    // The coin values met over all seeds, checked at the end: if one value never came up, half of
    // the pattern table below would go untested.
    std::set<int> coins3, coins6;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        IatScene scene(seed);
        scene.controller->SpawnExperiment();
        Pattern parts[8] = {};
        int coin3 = -1;
        for (int part = 1; part <= 7; ++part) {
            scene.Ready();
            // Part 3's coin has to be copied now, because part 6 tosses again into the same field.
            if (part == 3) coin3 = scene.controller->randBoolValue;
            for (int trial = 0; trial < 15; ++trial) {
                const std::string word = scene.TextOf(scene.controller->word);
                const std::string left = scene.TextOf(scene.controller->cornerInstruct);
                const std::string right = scene.TextOf(scene.controller->cornerInstruct2);
                const bool onLeft = left.find(LabelOf(word)) != std::string::npos;
                // The two searches must disagree, meaning the word's label stands on exactly one
                // side. A label on both sides or on neither stops the test here, before the side
                // is compared.
                ASSERT_NE(onLeft, right.find(LabelOf(word)) != std::string::npos) << word << " in " << left << " | " << right;
                // The expected side comes from the text on screen and not from the controller's
                // own flags, so labels and accepted answers cannot drift apart unnoticed.
                EXPECT_EQ(scene.controller->CorrectSideIsLeft(), onLeft) << "seed " << seed << " part " << part << " " << word;
                if (part == 5 && ListOf(word) == "art") {
                    EXPECT_TRUE(onLeft) << "arts on the left in part 5";
                }
                // The answer comes after the checks because it replaces the word they read.
                scene.Answer();
            }
            // The last record belongs to the part just played only if that part is recorded. Slots
            // 1 and 2 hold a filler and slot 5 repeats part 4's pattern, so only slots 3, 4, 6 and
            // 7 are compared below.
            parts[part] = scene.recorder->tests.empty() ? Pattern::MSciVsFArt : scene.recorder->tests.back().pattern;
        }
        // By now the field holds part 6's coin; part 7 does not toss but takes the opposite
        // pattern.
        const int coin6 = scene.controller->randBoolValue;
        coins3.insert(coin3);
        coins6.insert(coin6);
        EXPECT_EQ(parts[3], coin3 == 0 ? Pattern::MSciVsFArt : Pattern::FArtVsMSci);
        EXPECT_EQ(parts[4], coin3 == 0 ? Pattern::FArtVsMSci : Pattern::MSciVsFArt);
        EXPECT_EQ(parts[6], coin6 == 1 ? Pattern::FSciVsMArt : Pattern::MArtVsFSci);
        EXPECT_EQ(parts[7], coin6 == 1 ? Pattern::MArtVsFSci : Pattern::FSciVsMArt);
    }
    EXPECT_EQ(coins3, (std::set<int>{0, 1})) << "both coins came up";
    EXPECT_EQ(coins6, (std::set<int>{0, 1}));
}

// Follows the coin into the labels themselves. The labels are read while the instructions of parts
// 3 and 4 show, before Ready starts the trials.
TEST(IAPatternController, WhenPartThreesCoinIsOneArtsAndFemaleStartOnTheLeft) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        IatScene scene(seed);
        scene.controller->SpawnExperiment();
        for (int part = 1; part <= 2; ++part) {
            scene.Ready();
            for (int trial = 0; trial < 15; ++trial) scene.Answer();
        }
        // The coin is already decided when part 2's last answer brings up part 3's instructions,
        // since those have to name the sides.
        const bool coin = scene.controller->randBoolValue == 1;
        const std::string together = "<b>Science</b>\n<b>Male</b>";
        const std::string apart = "<b>Liberal Arts</b>\n<b>Female</b>";
        EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct), coin ? apart : together);
        scene.Ready();
        for (int trial = 0; trial < 15; ++trial) scene.Answer();
        EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct), coin ? together : apart) << "part 4 swaps the sides";
        // cornerInstruct4 holds the right-hand label, so it must show whichever pair the left has
        // just given up.
        EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct4), coin ? apart : together);
    }
}

TEST(IAPatternController, TheCareerVariantDrawsFromNamesCareerAndFamily) {
    IatScene scene(3);
    // The variant is set before SpawnExperiment, so that part 1 already draws from its lists.
    scene.controller->SetTestType(TypeOfIAT::career);
    scene.controller->SpawnExperiment();
    // Indexed by part number, so slot 0 stays unused.
    std::set<std::string> lists[8];
    for (int part = 1; part <= 7; ++part) {
        scene.Ready();
        for (int trial = 0; trial < 15; ++trial) {
            lists[part].insert(ListOf(scene.TextOf(scene.controller->word)));
            scene.Answer();
        }
    }
    const std::set<std::string> domain{"career", "family"};
    const std::set<std::string> all{"maleName", "femaleName", "career", "family"};
    EXPECT_EQ(lists[1], domain);
    EXPECT_EQ(lists[2], (std::set<std::string>{"maleName", "femaleName"}));
    EXPECT_EQ(lists[5], domain);
    std::set<std::string> combined;
    for (int part : {3, 4, 6, 7}) {
        // A single combined part need not draw from all four lists in 15 trials, so each part is
        // only checked for foreign words; the union of the four parts must then be complete.
        // std::includes needs sorted ranges, which std::set provides.
        EXPECT_TRUE(std::includes(all.begin(), all.end(), lists[part].begin(), lists[part].end())) << "part " << part;
        combined.insert(lists[part].begin(), lists[part].end());
    }
    EXPECT_EQ(combined, all);
}

TEST(IAPatternController, AListHoldingAWordTwiceNeverShowsItOnTwoTrialsInARow) {
    IatScene scene(5);
    // Seven of the first eight entries read "twin" and one reads "solo". A check for repeats by
    // index would let two different "twin" entries follow each other, so the comparison has to be
    // by text.
    const std::vector<std::string> twins{"twin", "twin", "twin", "twin", "solo", "twin", "twin", "twin", "ninth"};
    // Both lists of part 1 get the same words, so changing from one list to the other cannot hide
    // a repeat.
    scene.controller->science = twins;
    scene.controller->liberalArts = twins;
    scene.controller->SpawnExperiment();
    scene.Ready();
    std::vector<std::string> shown;
    for (int trial = 0; trial < 15; ++trial) {
        while (!scene.controller->wordGenerated) scene.engine.Step();
        shown.push_back(scene.TextOf(scene.controller->word));
        scene.Answer(1);
    }
    // With only two texts to draw from, the 15 words have to alternate between "twin" and "solo".
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "trial " << i;
    for (const std::string& word : shown) EXPECT_NE(word, "ninth") << "only the first eight words are drawn";
}

// The first three fields are set on the controller; the rest is the text expected from it. The
// body leaves out the closing lines that every part shares.
struct TextRow {
    int part;
    bool genderReverse;
    TypeOfIAT variant;
    const char* body;
    const char* left;
    const char* right;
};

// The ending common to all instruction texts, appended to each row's body before the comparison.
constexpr const char* REPEATED =
    "Use the buttons to sort items into their correct categories. \n\nAn X will appear if you make an error.\n"
    "Correct the answer to continue.\nGo as fast as you can while being accurate";

// Bodies are compared character by character, so the space before some line breaks is part of the
// expected text. Where names are sorted, genderReverse puts Female on the left: part 6 shows
// Science with Female there when it is true, and Family with Male in the career row where it is
// false.
const TextRow TEXT_ROWS[] = {
    {1, false, TypeOfIAT::science, "<b>Science</b> is on the <b>LEFT</b>\n<b>Liberal Arts</b> is on the <b>RIGHT</b>\n",
     "<b>Science</b>", "<b>Liberal Arts</b>"},
    {2, false, TypeOfIAT::science, "<b>Male</b> is on the <b>LEFT</b>\n<b>Female</b> is on the <b>RIGHT</b>\n",
     "<b>Male</b>", "<b>Female</b>"},
    {3, false, TypeOfIAT::science,
     "<b>Science</b> and <b>Male</b> are on the <b>LEFT</b>\n<b>Liberal Arts</b> and <b>Female</b> are on the <b>RIGHT</b>\n",
     "<b>Science</b>\n<b>Male</b>", "<b>Liberal Arts</b>\n<b>Female</b>"},
    {4, true, TypeOfIAT::science,
     "<b>Liberal Arts</b> and <b>Female</b> are on the <b>LEFT</b>\n<b>Science</b> and <b>Male</b> are on the <b>RIGHT</b>\n",
     "<b>Liberal Arts</b>\n<b>Female</b>", "<b>Science</b>\n<b>Male</b>"},
    {5, false, TypeOfIAT::science,
     "Watch out the labels have changed.\n\n<b>Liberal Arts</b> is on the <b>LEFT</b>\n<b>Science</b> is on the <b>RIGHT</b> \n",
     "<b>Liberal Arts</b>", "<b>Science</b>"},
    {6, true, TypeOfIAT::science,
     "<b>Science</b> and <b>Female</b> are on the <b>LEFT</b> \n<b>Liberal Arts</b> and <b>Male</b> are on the <b>RIGHT</b> \n",
     "<b>Science</b>\n<b>Female</b>", "<b>Liberal Arts</b>\n<b>Male</b>"},
    {7, false, TypeOfIAT::science,
     "<b>Liberal Arts</b> and <b>Male</b> are on the <b>LEFT</b>\n<b>Science</b> and <b>Female</b> are on the <b>RIGHT</b> \n",
     "<b>Liberal Arts</b>\n<b>Male</b>", "<b>Science</b>\n<b>Female</b>"},
    {1, false, TypeOfIAT::career, "<b>Career</b> is on the <b>LEFT</b>\n<b>Family</b> is on the <b>RIGHT</b>\n",
     "<b>Career</b>", "<b>Family</b>"},
    {3, true, TypeOfIAT::career,
     "<b>Family</b> and <b>Female</b> are on the <b>LEFT</b>\n<b>Career</b> and <b>Male</b> are on the <b>RIGHT</b>\n",
     "<b>Family</b>\n<b>Female</b>", "<b>Career</b>\n<b>Male</b>"},
    {6, false, TypeOfIAT::career,
     "<b>Family</b> and <b>Male</b> are on the <b>LEFT</b>\n<b>Career</b> and <b>Female</b> are on the <b>RIGHT</b> \n",
     "<b>Family</b>\n<b>Male</b>", "<b>Career</b>\n<b>Female</b>"},
};

class ChangeTextRows : public ::testing::TestWithParam<TextRow> {};

TEST_P(ChangeTextRows, WritesTheBodyAndTheFourLabelsExactly) {
    const TextRow& row = GetParam();
    IatScene scene;
    // The part and the gender flag are set directly, so each row is reached without playing the
    // earlier parts or depending on a coin.
    scene.controller->curTest = row.part;
    scene.controller->isGenderReverse = row.genderReverse;
    scene.controller->SetTestType(row.variant);
    // Starts from leftover text and visible answers, so the checks below prove that ChangeText
    // clears the one and hides the other.
    scene.controller->testInstructions3->SetText("old");
    scene.answers->SetActive(true);
    scene.controller->ChangeText();
    EXPECT_EQ(scene.TextOf(scene.controller->testInstructions1), "Part " + std::to_string(row.part) + " of 7");
    EXPECT_EQ(scene.TextOf(scene.controller->testInstructions2), std::string(row.body) + REPEATED);
    EXPECT_EQ(scene.TextOf(scene.controller->testInstructions3), "");
    EXPECT_EQ(scene.TextOf(scene.controller->testInstructions4), "");
    EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct), row.left);
    // Each side has two labels, 1 and 3 on the left, 2 and 4 on the right, and both of a side must
    // carry the same text.
    EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct3), row.left);
    EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct2), row.right);
    EXPECT_EQ(scene.TextOf(scene.controller->cornerInstruct4), row.right);
    EXPECT_TRUE(scene.panel->ActiveSelf());
    EXPECT_FALSE(scene.answers->ActiveSelf()) << "no answer while the instructions show";
    EXPECT_FALSE(scene.controller->displayScreen);
}

// Names each case from its inputs, such as "Part3ReversedCareer". GoogleTest needs these names to
// be unique, so a new row must differ in part, flag or variant.
INSTANTIATE_TEST_SUITE_P(EveryRow, ChangeTextRows, ::testing::ValuesIn(TEXT_ROWS), [](const auto& info) {
    return "Part" + std::to_string(info.param.part) + (info.param.genderReverse ? "Reversed" : "") +
           (info.param.variant == TypeOfIAT::career ? "Career" : "Science");
});

}  // namespace
