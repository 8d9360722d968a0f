/*
 * Fills the text fields of the details view from the run's results each time the component is
 * enabled. OnEnable takes the summaries and scores from DisplayIAResults and the variant from
 * IAPatternController, then writes one row per pattern and the lines below them. Nothing is scored
 * here. Without a results object the texts stay as they were, and without a controller the wording
 * falls back to science.
 */
#include "game/iat/IatDetailsPanel.h"

#include "game/iat/DisplayIAResults.h"
#include "game/iat/IAPatternController.h"
#include "game/ui/ScoreText.h"

#include <cmath>

namespace game {

namespace {

// An unset reference is skipped, so a layout may leave out a field.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// NaN stands for a run that cannot be scored, so it becomes words before it can reach the number
// format.
std::string Score(double value) { return std::isfinite(value) ? FormatScore(value) : "no score"; }

}  // namespace

// For example, MArtVsFSci with the career variant gives "Male + family left, female + career
// right".
std::string IatDetailsPanel::PairingText(Pattern pattern, TypeOfIAT variant) {
    const std::string domain = variant == TypeOfIAT::career ? "career" : "science";
    const std::string other = variant == TypeOfIAT::career ? "family" : "arts";
    switch (pattern) {
        case Pattern::MSciVsFArt: return "Male + " + domain + " left, female + " + other + " right";
        case Pattern::FSciVsMArt: return "Female + " + domain + " left, male + " + other + " right";
        case Pattern::MArtVsFSci: return "Male + " + other + " left, female + " + domain + " right";
        case Pattern::FArtVsMSci: return "Female + " + other + " left, male + " + domain + " right";
    }
    return "";
}

void IatDetailsPanel::OnEnable() {
    DisplayIAResults* results = DisplayIAResults::instance.Get();
    if (!results) return;
    const IAPatternController* controller = IAPatternController::instance.Get();
    const TypeOfIAT variant = controller ? controller->typeofIAT : TypeOfIAT::science;
    const IatDetails& details = results->Details();
    // The index is the pattern's value for the row, the summary and the cast alike.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PatternSummary& summary = details.patterns[i];
        Set(rows[i].pairing, PairingText(static_cast<Pattern>(i), variant));
        // The mean is NaN without trials and cannot be rounded to a whole number, so the count is
        // checked first; 812.6 shows as "813 ms".
        Set(rows[i].mean, summary.trials > 0 ? std::to_string(static_cast<int>(std::lround(summary.meanTime))) + " ms" : "-");
        Set(rows[i].errors, std::to_string(summary.errors));
        Set(rows[i].slow, std::to_string(summary.slow));
    }
    Set(appScore, "Score on the results screen: " + Score(results->finalResult) +
                      " (a wrong first press or a trial of 10 s or more counts with 600 ms added)");
    Set(standardScore, "Standard scoring (Greenwald, Nosek and Banaji 2003): " + Score(details.improved.d) + " (" +
                           std::to_string(details.improved.dropped) + " trials over 10 s left out)");
    // The empty text clears a warning left by an earlier run.
    Set(warning, details.improved.tooFast
                     ? "More than 1 in 10 answers came in under 300 ms, faster than a word can be read: this run may not be reliable."
                     : "");
}

}  // namespace game
