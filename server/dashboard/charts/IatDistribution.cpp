/*
 * Files each IAT run under its app score and its standard D separately, so a run can count towards
 * one, both or neither.
 */
#include "server/dashboard/charts/IatDistribution.h"

#include <algorithm>
#include <cmath>

namespace server {

// A score of 0.3 gives 2.3 / 0.25 = 9.2, so band 9; -5 gives -12 and is clamped to 0.
int IatDistribution::BandOf(double score) {
    // A score of exactly 2 belongs to the top band, not to a band past it.
    return std::clamp(static_cast<int>(std::floor((score - LOWEST) / BAND)), 0, BANDS - 1);
}

void IatDistribution::Add(const IatScoreRow& row) {
    RunRow run{row.nickname, row.dScore, false, row.standardD, row.hasTrialRecord, row.tooFast, row.trialsAnswered};
    if (!row.dScore) {
        ++noScore_;
    } else if (!std::isfinite(*row.dScore) || std::fabs(*row.dScore) > LARGEST_SCORE) {
        run.appScoreKeptOut = true;
        ++keptOut_;
    } else {
        appScores_.push_back(*row.dScore);
        ++app_[BandOf(*row.dScore)];
    }
    if (row.hasTrialRecord) {
        ++withRecord_;
        if (row.tooFast) ++tooFast_;
        if (row.standardD && std::isfinite(*row.standardD)) {
            standardScores_.push_back(*row.standardD);
            ++standard_[BandOf(*row.standardD)];
        }
    }
    // The run is listed even when neither score was counted.
    runs_.push_back(std::move(run));
}

}  // namespace server
