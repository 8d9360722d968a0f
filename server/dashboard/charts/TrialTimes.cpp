/*
 * Turns a count, a sum and a sum of squares into a spread and a confidence interval, without the
 * single times. HalfInterval builds on Deviation and takes its multiplier from TQuantile.
 */
#include "server/dashboard/charts/TrialTimes.h"

#include <cmath>

namespace server {

// Times of 500, 600 and 700 have a sum of squares of 1,100,000; less 3 * 600 * 600 that leaves
// 20,000, and the root of 20,000 / 2 is 100.
std::optional<double> TrialTimes::Deviation() const {
    if (n < 2) return std::nullopt;
    const double mean = Mean();
    // The sums can leave a tiny negative remainder for identical times.
    const double squares = std::max(0.0, sumOfSquares - static_cast<double>(n) * mean * mean);
    return std::sqrt(squares / static_cast<double>(n - 1));
}

// Three times with a deviation of 100 give 4.303 * 100 / sqrt(3), about 248 ms either side of the
// mean.
std::optional<double> TrialTimes::HalfInterval() const {
    const auto deviation = Deviation();
    if (!deviation) return std::nullopt;
    return TQuantile(n - 1) * *deviation / std::sqrt(static_cast<double>(n));
}

double TrialTimes::TQuantile(long long df) {
    // Indexed by the degrees of freedom themselves; entry 0 only fills the place, and the last
    // entry is for 30.
    static constexpr double TABLE[] = {0,      12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306,
                                       2.262,  2.228,  2.201, 2.179, 2.160, 2.145, 2.131, 2.120, 2.110,
                                       2.101,  2.093,  2.086, 2.080, 2.074, 2.069, 2.064, 2.060, 2.056,
                                       2.052,  2.048,  2.045, 2.042};
    if (df < 1) return 0;
    if (df < static_cast<long long>(std::size(TABLE))) return TABLE[df];
    // Cornish-Fisher expansion about the normal quantile: within 0.001 of the table from 30 on.
    const double z = 1.959964;
    const double d = static_cast<double>(df);
    // For 60 degrees of freedom the terms are about 1.9600 + 0.0395 + 0.0008 = 2.000.
    return z + (z * z * z + z) / (4 * d) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * d * d);
}

}  // namespace server
