// The class picture of visual search for one group: mean response time by set size, for trials
// with the target present and with it absent, and the slope of each line (milliseconds per extra
// symbol). The means come from the store and hold only correctly answered trials, as is usual for
// search slopes: a wrong answer is often a guess that ends the search early.
#pragma once

#include "server/dashboard/charts/MeanAccumulator.h"

#include <map>
#include <optional>

namespace server {

class SearchSlopes {
public:
    void AddMean(int setSize, bool hasTarget, double mean, long long trials);

    // Set size to mean time; only sizes with at least one correct trial appear.
    const std::map<int, MeanAccumulator>& Present() const { return present_; }
    const std::map<int, MeanAccumulator>& Absent() const { return absent_; }
    // Least-squares slope of the means against set size, in ms per symbol; empty with fewer than
    // two set sizes.
    static std::optional<double> Slope(const std::map<int, MeanAccumulator>& means);

    long long Trials() const;

private:
    std::map<int, MeanAccumulator> present_;
    std::map<int, MeanAccumulator> absent_;
};

}  // namespace server
