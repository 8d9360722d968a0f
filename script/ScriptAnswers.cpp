#include "script/ScriptAnswers.h"

#include "engine/core/Engine.h"
#include "game/iat/IAPatternController.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/ShapePatternController.h"
#include "game/stroop/ExperimentColours.h"
#include "game/stroop/StroopPatternController.h"

#include <fmt/format.h>

namespace script {
namespace {

bool Shows(const engine::Component* component) {
    return component && component->Object().ActiveInHierarchy();
}

// The trial controller of the run: both sit on one object, and only the one of the run's kind of
// symbols has shown a trial.
const game::SearchTrialController* ActiveSearch() {
    for (const game::SearchTrialController* trials :
         {static_cast<const game::SearchTrialController*>(game::ShapePatternController::instance.Get()),
          static_cast<const game::SearchTrialController*>(game::AlphaNumericPatternController::instance.Get())}) {
        if (Shows(trials) && trials->CurTrialNum() > 0) return trials;
    }
    return nullptr;
}

}  // namespace

std::optional<TrialAnswer> ScriptAnswers::Search(const std::vector<double>& model) {
    const game::SearchTrialController* trial = ActiveSearch();
    if (!trial || trial->NumObjects() <= 0 || trial->CurTrialNum() <= 0) return std::nullopt;
    const double perSymbol = trial->HasTarget() ? model[1] : model[2];
    return TrialAnswer{fmt::format("search {}", trial->CurTrialNum()),
                       trial->HasTarget() ? "//presentButton" : "//absentButton",
                       model[0] + perSymbol * trial->NumObjects()};
}

std::optional<TrialAnswer> ScriptAnswers::Stroop(const std::vector<double>& model) {
    const game::StroopPatternController* stroop = game::StroopPatternController::instance.Get();
    if (!Shows(stroop) || !stroop->testSpawned || stroop->CurTrial() <= 0 || stroop->RunOver()) return std::nullopt;
    // The ink colour in the colour task; the colour the word names in the word task.
    game::ExperimentColours right = stroop->rand;
    if (stroop->isWord) {
        for (int i = 0; i < game::COLOUR_COUNT; ++i) {
            const auto colour = static_cast<game::ExperimentColours>(i);
            if (game::ColourName(colour) == stroop->randomColorText) right = colour;
        }
    }
    std::string name(game::ColourName(right));
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    // Reading is hard to switch off: naming the ink of a word that names another colour is slow.
    const double interference = !stroop->isWord && !stroop->colorMatches ? model[1] : 0;
    return TrialAnswer{fmt::format("stroop {}", stroop->CurTrial()), "//" + name + "Button", model[0] + interference};
}

std::optional<std::string> ScriptAnswers::IatInstructions() {
    const game::IAPatternController* iat = game::IAPatternController::instance.Get();
    if (!iat || !iat->panel || !iat->panel->ActiveInHierarchy()) return std::nullopt;
    return std::string("//readyButton");
}

std::optional<TrialAnswer> ScriptAnswers::Iat(const std::vector<double>& model) {
    const game::IAPatternController* iat = game::IAPatternController::instance.Get();
    if (!iat || !iat->panel2 || !iat->panel2->ActiveInHierarchy() || (iat->panel && iat->panel->ActiveInHierarchy()))
        return std::nullopt;
    if (iat->curTest < 1 || iat->curTest > 7 || !iat->button || !iat->button->ActiveInHierarchy()) return std::nullopt;
    // Parts 6 and 7 put female beside science (or career): the pairing a class with the usual
    // association sorts more slowly.
    const bool femaleWithScience =
        (iat->curTest == 6 || iat->curTest == 7) &&
        (iat->pattern == game::Pattern::FSciVsMArt || iat->pattern == game::Pattern::MArtVsFSci);
    return TrialAnswer{fmt::format("iat {} {} {}", iat->curTest, iat->curTrial, iat->previousWord),
                       iat->CorrectSideIsLeft() ? "//leftButton" : "//rightButton",
                       model[0] + (femaleWithScience ? model[1] : 0)};
}

double ScriptAnswers::Noise(engine::Engine& engine, double spread) {
    if (!noise_) noise_.emplace(static_cast<std::uint64_t>(engine.Random().Range(0, 1 << 30)));
    if (spread <= 0) return 0;
    return noise_->Normal(0, spread);
}

}  // namespace script
