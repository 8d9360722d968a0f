// The class's middle of a set of per-student values: the mean and the median, shown side by side
// so that one student far off does not go unseen.
#pragma once

#include <optional>
#include <vector>

namespace server {

struct Spread {
    static std::optional<double> Mean(const std::vector<double>& values);
    static std::optional<double> Median(std::vector<double> values);
};

}  // namespace server
