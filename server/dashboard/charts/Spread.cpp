/*
 * Reduces a list of values to one middle figure, with no value at all for an empty list. For 10,
 * 20, 30 and 100 the mean is 40 and the median 25.
 */
#include "server/dashboard/charts/Spread.h"

#include <algorithm>

namespace server {

std::optional<double> Spread::Mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double sum = 0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the two
// values around the middle.
std::optional<double> Spread::Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

}  // namespace server
