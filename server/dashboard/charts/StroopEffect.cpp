#include "server/dashboard/charts/StroopEffect.h"

namespace server {

void StroopEffect::AddMean(bool upright, bool matches, double mean, long long trials) {
    means_[upright ? 0 : 1][matches ? 1 : 0].AddMean(mean, trials);
}

long long StroopEffect::Trials() const {
    long long trials = 0;
    for (const auto& orientation : means_) {
        for (const MeanAccumulator& cell : orientation) trials += cell.count;
    }
    return trials;
}

const MeanAccumulator& StroopEffect::Mean(Orientation orientation, bool matches) const {
    return means_[orientation == Orientation::Upright ? 0 : 1][matches ? 1 : 0];
}

std::optional<double> StroopEffect::Effect(Orientation orientation) const {
    const MeanAccumulator& matching = Mean(orientation, true);
    const MeanAccumulator& other = Mean(orientation, false);
    if (matching.Empty() || other.Empty()) return std::nullopt;
    return other.Mean() - matching.Mean();
}

}  // namespace server
