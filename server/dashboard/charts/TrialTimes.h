// The response times of one point of a class picture: how many, their mean, and the 95% interval
// of that mean (Student's t on the spread of the times), from sums the database worked out.
#pragma once

#include "server/store/PictureRows.h"

#include <optional>

namespace server {

struct TrialTimes {
    long long n = 0;
    double sum = 0;
    double sumOfSquares = 0;

    void Add(const TimeSums& sums) {
        n += sums.n;
        sum += sums.sum;
        sumOfSquares += sums.sumOfSquares;
    }
    void Add(double value) { Add(TimeSums{1, value, value * value}); }
    bool Empty() const { return n == 0; }
    double Mean() const { return n == 0 ? 0.0 : sum / static_cast<double>(n); }
    // The sample standard deviation; empty below two times.
    std::optional<double> Deviation() const;
    // Half the width of the 95% interval of the mean; empty below two times.
    std::optional<double> HalfInterval() const;

    // The 97.5th percentile of Student's t with `df` degrees of freedom.
    static double TQuantile(long long df);
};

}  // namespace server
