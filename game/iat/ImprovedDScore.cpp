/*
 * Turns a run's records into one score. Compute counts slow and fast trials, Parts cuts the list
 * wherever the pattern changes, and Term compares the first part with the third and the second
 * with the fourth. NaN means no score and carries through the arithmetic, so one term without a
 * value leaves d without one.
 */
#include "game/iat/ImprovedDScore.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr double NOT_A_SCORE = std::numeric_limits<double>::quiet_NaN();

// The trials of each part, in answering order, without those over the slow limit.
std::vector<std::vector<double>> Parts(const std::vector<IATest>& records) {
    std::vector<std::vector<double>> parts;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The part opens before the time check, so one whose trials are all too slow stays as an
        // empty entry and later parts keep their index.
        if (i == 0 || records[i].pattern != records[i - 1].pattern) parts.emplace_back();
        if (records[i].responseTime <= ImprovedDScore::SLOW_MS) parts.back().push_back(records[i].responseTime);
    }
    return parts;
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return values.empty() ? NOT_A_SCORE : sum / static_cast<double>(values.size());
}

// (mean of the pairing together − mean of it apart) / the deviation of both parts' trials.
double Term(const std::vector<double>& together, const std::vector<double>& apart) {
    std::vector<double> both = together;
    both.insert(both.end(), apart.begin(), apart.end());
    const double deviation = ImprovedDScore::SampleDeviation(both);
    // A NaN deviation fails the comparison, so the negated test catches it along with zero. For
    // {600, 800} against {900, 1100} the means are 700 and 1000 and the deviation about 208.2,
    // which gives about -1.44.
    if (together.empty() || apart.empty() || !(deviation > 0)) return NOT_A_SCORE;
    return (Mean(together) - Mean(apart)) / deviation;
}

}  // namespace

double ImprovedDScore::SampleDeviation(const std::vector<double>& values) {
    if (values.size() < 2) return NOT_A_SCORE;
    const double mean = Mean(values);
    double squares = 0;
    for (double value : values) squares += (value - mean) * (value - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

ImprovedScore ImprovedDScore::Compute(const std::vector<IATest>& records) {
    ImprovedScore score;
    score.trials = static_cast<int>(records.size());
    for (const IATest& record : records) {
        if (record.responseTime > SLOW_MS) ++score.dropped;
        if (record.responseTime < FAST_MS) ++score.fast;
    }
    // The limit itself passes: of 60 trials, 6 fast ones are not flagged and 7 are.
    score.tooFast = score.trials > 0 && static_cast<double>(score.fast) > FAST_SHARE * score.trials;
    const std::vector<std::vector<double>> parts = Parts(records);
    if (parts.size() != 4) {
        score.d = NOT_A_SCORE;
        return score;
    }
    score.d = (Term(parts[0], parts[2]) + Term(parts[1], parts[3])) / 2;
    return score;
}

}  // namespace game
