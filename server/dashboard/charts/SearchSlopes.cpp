#include "server/dashboard/charts/SearchSlopes.h"

namespace server {

void SearchSlopes::AddMean(int setSize, bool hasTarget, double mean, long long trials) {
    if (trials <= 0) return;
    (hasTarget ? present_ : absent_)[setSize].AddMean(mean, trials);
}

std::optional<double> SearchSlopes::Slope(const std::map<int, MeanAccumulator>& means) {
    if (means.size() < 2) return std::nullopt;
    double sumX = 0, sumY = 0;
    for (const auto& [size, mean] : means) {
        sumX += size;
        sumY += mean.Mean();
    }
    const double n = static_cast<double>(means.size());
    const double meanX = sumX / n, meanY = sumY / n;
    double sxy = 0, sxx = 0;
    for (const auto& [size, mean] : means) {
        sxy += (size - meanX) * (mean.Mean() - meanY);
        sxx += (size - meanX) * (size - meanX);
    }
    return sxy / sxx;
}

long long SearchSlopes::Trials() const {
    long long counted = 0;
    for (const auto* line : {&present_, &absent_}) {
        for (const auto& [size, mean] : *line) counted += mean.count;
    }
    return counted;
}

}  // namespace server
