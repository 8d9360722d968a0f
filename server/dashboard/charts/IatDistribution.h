// The class picture of the implicit association test: how many runs fall in each band of D score.
// D lies between -2 and 2 by construction; bands are a quarter wide, and a score outside the range
// (a damaged upload) is counted in the end band rather than dropped, and reported.
#pragma once

#include "server/dashboard/charts/MeanAccumulator.h"

#include <array>

namespace server {

class IatDistribution {
public:
    static constexpr double LOWEST = -2.0;
    static constexpr double BAND = 0.25;
    static constexpr int BANDS = 16;

    void Add(double dScore);

    const std::array<long long, BANDS>& Counts() const { return counts_; }
    static double BandStart(int band) { return LOWEST + band * BAND; }
    const MeanAccumulator& Mean() const { return mean_; }
    long long OutOfRange() const { return outOfRange_; }

private:
    std::array<long long, BANDS> counts_{};
    MeanAccumulator mean_;
    long long outOfRange_ = 0;
};

}  // namespace server
