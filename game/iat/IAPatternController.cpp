/*
 * Runs the sorting test as a state machine over curTest, curTrial and two reverse flags.
 * SpawnExperiment sets up a part or trial and asks for a word, OnFrame draws it, and
 * PlayerResponse checks the press and, once it is right, calls SpawnExperiment again.
 * SpawnExperiment can run twice before a part's first answer: once with displayScreen set, to show
 * the instructions, and again with it cleared and curTrial still 0. The flags decide the right
 * side and, in the pairing parts, the labels too, so there they must be settled before ChangeText.
 */
#include "game/iat/IAPatternController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/Fields.h"
#include "game/audio/GameSounds.h"
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IADataController.h"

#include <algorithm>

namespace game {

engine::Ref<IAPatternController> IAPatternController::instance;

namespace {

constexpr engine::Color MARK_RED{1, 0, 0, 1};
constexpr engine::Color MARK_CLEAR{246.0f / 255.0f, 246.0f / 255.0f, 246.0f / 255.0f, 1};

// Both ends of a response time are read here, so they share one clock; without a recorder both are
// 0.
float RecorderTime() {
    IADataController* recorder = IADataController::instance.Get();
    return recorder ? recorder->ReturnTimePoint() : 0.0f;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void IAPatternController::OnCreate() {
    instance = this;
    isGenderReverse = false;
    isScienceReverse = false;
    // Holds OnFrame back until SpawnExperiment asks for the first word.
    wordGenerated = true;
    previousWord.clear();
    mills = 0;
    displayScreen = true;
    curTrial = 0;
    curTest = 1;
    categories = {"Male", "Female", "Science", "Art"};
    experiment = GAME_IDENTIFIER;
}

void IAPatternController::OnFrame() {
    if (wordGenerated) return;
    WordGeneration();
    // The same word drawn twice is drawn again next frame, which must come even with nothing else moving.
    if (!wordGenerated && !emptyListLogged) GetEngine().Demand().NextFrame();
}

void IAPatternController::DrawCategory(int scienceFrom, int careerFrom, int count) {
    const int from = IsCareer() ? careerFrom : scienceFrom;
    // Relies on the numeric order of TypeOfList. The upper bound is exclusive: (0, 4, 4) draws
    // values 0 to 3 in the science test and 4 to 7 in the career test.
    randPattern = static_cast<TypeOfList>(GetEngine().Random().Range(from, from + count));
}

void IAPatternController::SpawnExperiment() {
    isCorrect = true;
    // The call that shows part 1's instructions finds displayScreen still set and opens nothing;
    // the next one, with the flag cleared, does. IsOpen keeps a repeated call from opening a
    // second run.
    if (curTest == 1 && curTrial == 0 && !displayScreen && !auditRun.IsOpen())
        auditRun = GetEngine().Audit().BeginRun("implicit association test");
    // Only right presses count, so the 15th makes curTrial 15, which is over 14 and starts the
    // next part at 0.
    if (curTrial > TRIALS_PER_PART - 1) {
        curTrial = 0;
        ++curTest;
        if (curTest > PARTS) {
            auditRun.End();
            if (panel2) panel2->SetActive(false);
            if (DisplayIAResults* results = DisplayIAResults::instance.Get()) {
                results->DisplayResults();
            } else {
                engine::Log::Error("The IAT has ended but shows no score: there is no DisplayIAResults.");
            }
        }
        // After part 7 curTest is 8, no case below calls ChangeText, and the flag stays set, which
        // makes PlayerResponse ignore further presses.
        displayScreen = true;
    }
    switch (curTest) {
        case 1:
            DrawCategory(0, 6, 2);
            if (displayScreen) ChangeText();
            break;
        case 2:
            DrawCategory(2, 4, 2);
            if (displayScreen) ChangeText();
            break;
        case 5:
            DrawCategory(0, 6, 2);
            if (displayScreen) ChangeText();
            // Part 4 may have left this flag either way, while part 5's labels always put art or
            // family on the left.
            isScienceReverse = true;
            break;
        case 3:
        case 4: SpawnFirstPairing(); break;
        case 6:
        case 7: SpawnSecondPairing(); break;
        default: break;
    }
    ShowErrorMark(false);
    wordGenerated = false;
    // The clock starts with the request for a word; a redraw in OnFrame does not restart it.
    spawnTime = RecorderTime();
}

// Parts 3 and 4 keep the two reverse flags equal: male beside science on one side. A coin drawn
// when part 3's instructions are due picks which side; part 4 swaps both.
void IAPatternController::SpawnFirstPairing() {
    DrawCategory(0, 4, 4);
    const bool fresh = curTrial == 0 && displayScreen;
    if (curTest == 3 && fresh) randBoolValue = GetEngine().Random().Range(0, 2);
    if (curTest == 3 && curTrial == 0 && randBoolValue == 1) isGenderReverse = isScienceReverse = true;
    // The swap must happen once per part, so it hangs on fresh: a second call at trial 0 would
    // otherwise undo it. The coin's assignment above can be repeated without harm.
    if (curTest == 4 && fresh) {
        isGenderReverse = !isGenderReverse;
        isScienceReverse = !isScienceReverse;
    }
    pattern = isGenderReverse ? Pattern::FArtVsMSci : Pattern::MSciVsFArt;
    if (displayScreen) ChangeText();
}

// Parts 6 and 7 keep the flags different: female beside science on one side.
void IAPatternController::SpawnSecondPairing() {
    DrawCategory(0, 4, 4);
    const bool fresh = curTrial == 0 && displayScreen;
    if (curTest == 6 && fresh) randBoolValue = GetEngine().Random().Range(0, 2);
    // Both flags are assigned because part 5 left the science one set. Coin 1 puts female and
    // science on the left; coin 0 puts male and art there.
    if (curTest == 6 && curTrial == 0) {
        isGenderReverse = randBoolValue == 1;
        isScienceReverse = randBoolValue != 1;
    }
    if (curTest == 7 && fresh) {
        isGenderReverse = !isGenderReverse;
        isScienceReverse = !isScienceReverse;
    }
    pattern = isGenderReverse ? Pattern::FSciVsMArt : Pattern::MArtVsFSci;
    if (displayScreen) ChangeText();
}

void IAPatternController::ShowErrorMark(bool shown) {
    if (!image) return;
    image->SetColor(shown ? MARK_RED : MARK_CLEAR);
    image->SetSprite(shown ? sprite : nullptr);
    image->Object().SetActive(shown);
}

const std::vector<std::string>& IAPatternController::ListOf(TypeOfList list) const {
    switch (list) {
        case TypeOfList::science: return science;
        case TypeOfList::art: return liberalArts;
        case TypeOfList::male: return male;
        case TypeOfList::female: return female;
        case TypeOfList::maleNames: return maleNames;
        case TypeOfList::femaleNames: return femaleNames;
        case TypeOfList::career: return career;
        case TypeOfList::family: return family;
    }
    return science;
}

void IAPatternController::WordGeneration() {
    const std::vector<std::string>& list = ListOf(randPattern);
    // A list of 5 words gives indexes 0 to 4, one of 12 gives 0 to 7. A redraw can only end if two
    // of these words differ.
    const int count = std::min(WORDS_DRAWN, static_cast<int>(list.size()));
    if (count == 0) {
        if (!emptyListLogged)
            engine::Log::Error("The IAT word list \"" + std::string(engine::serial::EnumName(randPattern)) +
                               "\" is empty; set its words in the scene.");
        emptyListLogged = true;
        return;
    }
    rand = GetEngine().Random().Range(0, count);
    const std::string& shown = list[static_cast<std::size_t>(rand)];
    SetText(word, shown);
    // The same word twice in a row is drawn again on the next frame.
    if (shown != previousWord) {
        wordGenerated = true;
        // From here on previousWord is the word on screen, and PlayerResponse records it under
        // that name.
        previousWord = shown;
        // A word drawn behind a part's instructions is not a trial's stimulus: Ready draws anew.
        if (!panel || !panel->ActiveInHierarchy()) GetEngine().Audit().StimulusShown();
    }
}

// Must agree with the labels ChangeText writes. With isGenderReverse set and isScienceReverse
// clear, as part 6 may have it, female and science words belong on the left, male and art words on
// the right.
bool IAPatternController::CorrectSideIsLeft() const {
    switch (randPattern) {
        case TypeOfList::science:
        case TypeOfList::career: return !isScienceReverse;
        case TypeOfList::art:
        case TypeOfList::family: return isScienceReverse;
        case TypeOfList::male:
        case TypeOfList::maleNames: return !isGenderReverse;
        case TypeOfList::female:
        case TypeOfList::femaleNames: return isGenderReverse;
    }
    return true;
}

void IAPatternController::PlayerResponse(bool isLeft) {
    // Both checks are needed: ChangeText clears displayScreen while the panel it has just opened
    // is still up.
    if (displayScreen || (panel && panel->ActiveInHierarchy())) return;
    if (isLeft != CorrectSideIsLeft()) {
        // The word stays and its clock runs on until the right side is pressed.
        ShowErrorMark(true);
        GameSounds::PlayWrong();
        // Stays false until the next SpawnExperiment, so a corrected answer is still recorded as
        // an error, timed up to the right press.
        isCorrect = false;
        return;
    }
    ++curTrial;
    const float responseTime = IADataController::ReturnMilliseconds(spawnTime, RecorderTime());
    mills = responseTime;
    // Recording must come before SpawnExperiment, which may change the part, the pattern and the
    // sides, and after the last trial computes the score from the records.
    if (IsRecordedPart(curTest)) {
        if (IADataController* recorder = IADataController::instance.Get()) {
            recorder->SaveTrial({curTest, pattern, previousWord, randPattern, CorrectSideIsLeft() ? "left" : "right",
                                 responseTime, !isCorrect});
        } else {
            engine::Log::Error("An IAT answer was not recorded: there is no IADataController.");
        }
    }
    SpawnExperiment();
}

void IAPatternController::WriteLabels(const std::string& left, const std::string& right) {
    SetText(cornerInstruct, left);
    SetText(cornerInstruct3, left);
    SetText(cornerInstruct2, right);
    SetText(cornerInstruct4, right);
}

void IAPatternController::ChangeText() {
    if (testInstructions1) testInstructions1->SetFontSize(headingSize);
    if (testInstructions2) testInstructions2->SetFontSize(bodySize);
    SetText(testInstructions1, "Part " + std::to_string(curTest) + " of 7");
    SetText(testInstructions3, "");
    SetText(testInstructions4, "");
    categories = {"<b>Male</b>", "<b>Female</b>", IsCareer() ? "<b>Career</b>" : "<b>Science</b>",
                  IsCareer() ? "<b>Family</b>" : "<b>Liberal Arts</b>"};
    const std::string& c0 = categories[0];
    const std::string& c1 = categories[1];
    const std::string& c2 = categories[2];
    const std::string& c3 = categories[3];
    repeatedText = "Use the buttons to sort items into their correct categories. \n\nAn X will appear if you make an "
                   "error.\nCorrect the answer to continue.\nGo as fast as you can while being accurate";
    if (button) button->SetActive(false);
    std::string body;
    switch (curTest) {
        case 1:
            body = c2 + " is on the <b>LEFT</b>\n" + c3 + " is on the <b>RIGHT</b>\n";
            WriteLabels(c2, c3);
            break;
        case 2:
            body = c0 + " is on the <b>LEFT</b>\n" + c1 + " is on the <b>RIGHT</b>\n";
            WriteLabels(c0, c1);
            break;
        case 3:
        case 4:
            // Part 3 with coin 1 has both flags set and takes this branch; part 4 then clears both
            // and takes the other, so each pair changes sides.
            if (isGenderReverse) {
                body = c3 + " and " + c1 + " are on the <b>LEFT</b>\n" + c2 + " and " + c0 + " are on the <b>RIGHT</b>\n";
                WriteLabels(c3 + "\n" + c1, c2 + "\n" + c0);
            } else {
                body = c2 + " and " + c0 + " are on the <b>LEFT</b>\n" + c3 + " and " + c1 + " are on the <b>RIGHT</b>\n";
                WriteLabels(c2 + "\n" + c0, c3 + "\n" + c1);
            }
            break;
        case 5:
            body = "Watch out the labels have changed.\n\n" + c3 + " is on the <b>LEFT</b>\n" + c2 +
                   " is on the <b>RIGHT</b> \n";
            WriteLabels(c3, c2);
            break;
        case 6:
        case 7:
            if (isGenderReverse) {
                body = c2 + " and " + c1 + " are on the <b>LEFT</b> \n" + c3 + " and " + c0 + " are on the <b>RIGHT</b> \n";
                WriteLabels(c2 + "\n" + c1, c3 + "\n" + c0);
            } else {
                body = c3 + " and " + c0 + " are on the <b>LEFT</b>\n" + c2 + " and " + c1 + " are on the <b>RIGHT</b> \n";
                WriteLabels(c3 + "\n" + c0, c2 + "\n" + c1);
            }
            break;
        default: break;
    }
    SetText(testInstructions2, body + repeatedText);
    if (panel) panel->SetActive(true);
    // Marks the instructions as shown: the next SpawnExperiment call keeps the flags and labels as
    // they are and only draws a new category and restarts the clock.
    displayScreen = false;
}

void IAPatternController::ResetExperiment() {
    GetEngine().Scenes().LoadScene(SCENE_NAME);
}

}  // namespace game
