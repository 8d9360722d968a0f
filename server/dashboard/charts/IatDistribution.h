// The class picture of one kind of implicit association test for one group: how the standard D
// (worked out by the app from the run's trials) and the app's own score spread over bands a
// quarter wide from -2 to 2, their means and medians, and the share of runs answered too fast to
// trust. An app score that is not a number, or lies beyond -10 to 10, cannot be a real result (a
// damaged score): it is kept out of the means and counted, so the page can say so.
#pragma once

#include "server/store/PictureRows.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace server {

class IatDistribution {
public:
    static constexpr double LOWEST = -2.0;
    static constexpr double BAND = 0.25;
    static constexpr int BANDS = 16;
    static constexpr double LARGEST_SCORE = 10.0;

    struct RunRow {
        std::string nickname;
        std::optional<double> appScore;  // empty: "No score"
        bool appScoreKeptOut = false;    // beyond -10 to 10: shown, not counted
        std::optional<double> standardD;
        bool hasTrialRecord = false;
        bool tooFast = false;
        std::int32_t trialsAnswered = 0;
    };

    void Add(const IatScoreRow& row);

    // Counts per band; a score beyond -2 to 2 is counted in the end band.
    const std::array<long long, BANDS>& StandardCounts() const { return standard_; }
    const std::array<long long, BANDS>& AppCounts() const { return app_; }
    static double BandStart(int band) { return LOWEST + band * BAND; }

    const std::vector<double>& StandardScores() const { return standardScores_; }
    const std::vector<double>& AppScores() const { return appScores_; }  // those counted
    const std::vector<RunRow>& Runs() const { return runs_; }
    long long KeptOut() const { return keptOut_; }     // damaged app scores
    long long NoScore() const { return noScore_; }     // runs whose answers were too even to compare
    long long WithRecord() const { return withRecord_; }
    long long TooFast() const { return tooFast_; }

    // The band a score falls in, the end bands taking what lies beyond them.
    static int BandOf(double score);

private:
    std::array<long long, BANDS> standard_{};
    std::array<long long, BANDS> app_{};
    std::vector<double> standardScores_;
    std::vector<double> appScores_;
    std::vector<RunRow> runs_;
    long long keptOut_ = 0;
    long long noScore_ = 0;
    long long withRecord_ = 0;
    long long tooFast_ = 0;
};

}  // namespace server
