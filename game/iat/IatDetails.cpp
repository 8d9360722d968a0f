/*
 * Counts and sums the records per pattern in one pass, turns the sums into means, and has
 * ImprovedDScore score the same records. Times are taken as they stand, so this must run before
 * the penalty is added to the records in place.
 */
#include "game/iat/IatDetails.h"

#include <limits>

namespace game {

IatDetails IatDetails::Of(const std::vector<IATest>& records) {
    IatDetails details;
    std::array<double, 4> sums{};
    for (const IATest& record : records) {
        // A negative value wraps to a huge index, so the single check below covers both ends.
        const auto index = static_cast<std::size_t>(record.pattern);
        if (index >= details.patterns.size()) continue;
        PatternSummary& summary = details.patterns[index];
        ++summary.trials;
        sums[index] += record.responseTime;
        if (!record.isCorrect) ++summary.errors;
        if (record.responseTime >= ImprovedDScore::SLOW_MS) ++summary.slow;
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        PatternSummary& summary = details.patterns[i];
        summary.meanTime = summary.trials > 0 ? sums[i] / summary.trials : std::numeric_limits<double>::quiet_NaN();
    }
    details.improved = ImprovedDScore::Compute(records);
    return details;
}

}  // namespace game
