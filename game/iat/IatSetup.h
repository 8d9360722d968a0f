// The steps before the first trial: the choice of variant, the optional gender question, and the
// treatment that the split-test group decides. Group B reads headlines about women's
// achievements in the chosen domain ("counter"), every other group neutral news ("neutral");
// the headline cards are filled with the set the student reads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "wire/IatEnums.h"

#include <string>
#include <vector>

namespace game {

struct Headline {
    std::string tag;   // the kind of news, over the headline
    std::string text;
};

class IatSetup : public engine::Component {
public:
    static constexpr const char* COUNTER = "counter";
    static constexpr const char* NEUTRAL = "neutral";

    std::vector<Headline> counterScience, counterCareer, neutral;
    // The cards of the strip, in order.
    std::vector<engine::Ref<engine::Text>> headlineTags, headlineTexts;
    engine::Ref<engine::SceneObject> variantPanel;
    engine::Ref<engine::SceneObject> genderPanel;
    engine::Ref<engine::SceneObject> treatmentPanel;
    engine::Ref<engine::SceneObject> trialPanel;
    // The two ends of the results scale, which name the pairing that was easier.
    engine::Ref<engine::Text> scaleLeft, scaleRight;

    static std::string TreatmentFor(const std::string& splitGroup) { return splitGroup == "B" ? COUNTER : NEUTRAL; }

    void ChooseVariant(TypeOfIAT variant);
    // 1 girl, 2 boy, 3 another answer, 0 rather not say or skipped.
    void ChooseGender(int gender);
    // The treatment's start button: the trials begin with the instructions of part 1.
    void StartTest();
    const std::vector<Headline>& Shown() const;
    // "Easier: male with science" (a negative score) or "Easier: female with science".
    static std::string EasierText(bool male, TypeOfIAT variant);

private:
    TypeOfIAT variant = TypeOfIAT::science;
    std::string treatment = NEUTRAL;
};

}  // namespace game
