#include "server/dashboard/charts/IatDistribution.h"

#include <algorithm>
#include <cmath>

namespace server {

void IatDistribution::Add(double dScore) {
    if (!std::isfinite(dScore)) {
        ++outOfRange_;
        return;
    }
    if (dScore < LOWEST || dScore > -LOWEST) ++outOfRange_;
    // A score of exactly 2 belongs to the top band, not to a band past it.
    const int band = std::clamp(static_cast<int>(std::floor((dScore - LOWEST) / BAND)), 0, BANDS - 1);
    ++counts_[band];
    mean_.Add(dScore);
}

}  // namespace server
