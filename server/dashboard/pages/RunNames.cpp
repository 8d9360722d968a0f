/*
 * Maps stored codes to the words shown for them. Of picks the experiment and passes the detail on
 * to Search, StroopTask or Iat, and codes it does not know end in a general name instead of an
 * error.
 */
#include "server/dashboard/pages/RunNames.h"

namespace server {

std::string RunNames::Search(std::string_view runKind) {
    // The match is exact, including case: "simple" would be named as a student's design.
    if (runKind == "Simple") return "Simple search";
    if (runKind == "Hard") return "Hard search";
    if (runKind.empty()) return "Visual search";
    return "Search design: " + std::string(runKind);
}

std::string_view RunNames::StroopTask(bool readTheWord) {
    return readTheWord ? "Stroop, read the word" : "Stroop, name the ink";
}

std::string_view RunNames::Iat(std::string_view variant) {
    if (variant == "science") return "IAT, science and arts";
    if (variant == "career") return "IAT, career and family";
    return "IAT";
}

std::string RunNames::Of(const RunRecord& run, std::string_view iatVariant) {
    switch (run.kind) {
        case ExperimentKind::VisualSearch:
            return Search(run.testType);
        // A treatment that is present decides alone: "match_word" means reading, and another text
        // means naming the ink even if isWord is true. With neither value the run is named as ink.
        case ExperimentKind::Stroop:
            // The task holds for the whole run; the first word's task names it when the older
            // envelope (with the treatment) has not come.
            return std::string(StroopTask(run.treatment == "match_word" || (run.treatment.empty() && run.isWord.value_or(false))));
        case ExperimentKind::Iat:
            return std::string(Iat(iatVariant));
        case ExperimentKind::Unknown:
            break;
    }
    return "Other";
}

// Expects a name as Search returns it; the raw kind "Simple" would give 2. All designs share 2, so
// the caller has to compare names to order them.
int RunNames::SearchOrder(std::string_view name) {
    if (name == "Simple search") return 0;
    if (name == "Hard search") return 1;
    return 2;
}

std::string_view RunNames::Gender(std::optional<std::int32_t> gender) {
    // No stored number gives an empty text, while a number outside 1 to 3 reads as "rather not
    // say".
    if (!gender) return "";
    switch (*gender) {
        case 1: return "girl";
        case 2: return "boy";
        case 3: return "another answer";
        default: return "rather not say";
    }
}

}  // namespace server
