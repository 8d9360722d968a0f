/*
 * Takes the student through a chain of panels, variant, gender, treatment and trial, where each
 * step hides its own panel and shows the next. The variant step also fixes the treatment, passes
 * both to the shared controller and fills the headline cards and scale ends from them. The two
 * choice steps go on without a controller, while StartTest logs an error and stops before it
 * touches the panels.
 */
#include "game/iat/IatSetup.h"

#include "engine/core/Log.h"
#include "framework/identity/PlayerInfo.h"
#include "game/iat/IAPatternController.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

const std::vector<Headline>& IatSetup::Shown() const {
    if (treatment != COUNTER) return neutral;
    return variant == TypeOfIAT::career ? counterCareer : counterScience;
}

std::string IatSetup::EasierText(bool male, TypeOfIAT chosen) {
    return std::string("Easier: ") + (male ? "male" : "female") + " with " + (chosen == TypeOfIAT::career ? "career" : "science");
}

void IatSetup::ChooseVariant(TypeOfIAT chosen) {
    variant = chosen;
    treatment = TreatmentFor(framework::PlayerInfo::GetSplitTest());
    if (IAPatternController* controller = IAPatternController::instance.Get()) {
        controller->SetTestType(variant);
        controller->SetTreatmentType(treatment);
    }
    // Shown reads both variant and treatment, so they must be set before this line.
    const std::vector<Headline>& set = Shown();
    for (std::size_t i = 0; i < headlineTexts.size(); ++i) {
        // Cards beyond the set are blanked instead of keeping earlier text: with five cards and
        // three headlines, the last two get empty strings.
        const Headline none;
        const Headline& headline = i < set.size() ? set[i] : none;
        if (headlineTexts[i]) headlineTexts[i]->SetText(headline.text);
        if (i < headlineTags.size() && headlineTags[i]) headlineTags[i]->SetText(headline.tag);
    }
    if (scaleLeft) scaleLeft->SetText(EasierText(true, variant));
    if (scaleRight) scaleRight->SetText(EasierText(false, variant));
    SetShown(variantPanel, false);
    SetShown(genderPanel, true);
}

void IatSetup::ChooseGender(int gender) {
    if (IAPatternController* controller = IAPatternController::instance.Get()) controller->SetGender(gender);
    SetShown(genderPanel, false);
    SetShown(treatmentPanel, true);
}

void IatSetup::StartTest() {
    IAPatternController* controller = IAPatternController::instance.Get();
    if (!controller) {
        engine::Log::Error("The IAT cannot start: there is no IAPatternController.");
        return;
    }
    SetShown(treatmentPanel, false);
    SetShown(trialPanel, true);
    controller->SpawnExperiment();
}

}  // namespace game
