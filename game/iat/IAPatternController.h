// The driver of the implicit association test: seven parts of 15 trials, the word of each trial
// drawn from the lists of the part's categories (never the same word twice in a row), the
// instructions and corner labels of each part, and the checking of every press. Parts 3, 4, 6 and
// 7 pair one gender with one domain on each side and are recorded; parts 1, 2 and 5 are practice.
// The end of part 7 hands over to the results screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameAudit.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/IATest.h"
#include "wire/IatEnums.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game {

class IAPatternController : public engine::Component {
public:
    static constexpr const char* GAME_IDENTIFIER = "E3";
    static constexpr const char* SCENE_NAME = "IAT";
    static constexpr int PARTS = 7;
    static constexpr int TRIALS_PER_PART = 15;
    // Only the first eight words of a list are ever drawn.
    static constexpr int WORDS_DRAWN = 8;

    static engine::Ref<IAPatternController> instance;

    // The word lists, one per TypeOfList value (liberalArts serves art); set in the scene.
    std::vector<std::string> male, female, science, liberalArts, maleNames, femaleNames, career, family;
    std::vector<IATest> tests;  // not used here: the records live in IADataController
    bool isGenderReverse = false;
    bool isScienceReverse = false;
    bool isCorrect = true;
    bool displayScreen = true;
    bool wordGenerated = true;
    float spawnTime = 0;
    float mills = 0;
    std::string repeatedText;
    std::string previousWord;
    engine::Ref<engine::Text> word;
    engine::Ref<engine::Text> testInstructions1, testInstructions2, testInstructions3, testInstructions4;
    // 1 and 3 show the left labels, 2 and 4 the right ones.
    engine::Ref<engine::Text> cornerInstruct, cornerInstruct2, cornerInstruct3, cornerInstruct4;
    // The answer buttons: hidden whenever a part's instructions are shown.
    engine::Ref<engine::SceneObject> button;
    // The error mark under the word, shown only after a wrong press.
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Ref<engine::SceneObject> panel;   // the instructions
    engine::Ref<engine::SceneObject> panel2;  // the trials, hidden when the test ends
    std::array<std::string, 4> categories{"Male", "Female", "Science", "Art"};
    int rand = 0;
    int randBoolValue = 0;
    int curTrial = 0;
    int curTest = 1;
    int gender = 0;
    std::string treatment;
    std::string experiment = GAME_IDENTIFIER;
    TypeOfList randPattern = TypeOfList::science;
    Pattern pattern = Pattern::MSciVsFArt;
    TypeOfIAT typeofIAT = TypeOfIAT::science;
    // The instruction panel's heading and body sizes, from the app's type scale.
    float headingSize = 40;
    float bodySize = 22;

    void SpawnExperiment();
    // The left button passes true, the right one false.
    void PlayerResponse(bool isLeft);
    void ChangeText();
    void WordGeneration();
    void ResetExperiment();
    void SetTestType(TypeOfIAT type) { typeofIAT = type; }
    void SetTreatmentType(std::string type) { treatment = std::move(type); }
    void SetGender(int value) { gender = value; }

    // Whether the current word belongs on the left with the current sides.
    bool CorrectSideIsLeft() const;
    static bool IsRecordedPart(int part) { return part == 3 || part == 4 || part == 6 || part == 7; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool emptyListLogged = false;
    // The frames from the first trial shown to the last answer.
    engine::FrameAuditRun auditRun;

    bool IsCareer() const { return typeofIAT == TypeOfIAT::career; }
    void DrawCategory(int scienceFrom, int careerFrom, int count);
    void SpawnFirstPairing();
    void SpawnSecondPairing();
    void ShowErrorMark(bool shown);
    const std::vector<std::string>& ListOf(TypeOfList list) const;
    void WriteLabels(const std::string& left, const std::string& right);
};

}  // namespace game
