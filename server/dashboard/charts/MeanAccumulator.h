// A running mean that holds only a sum and a count, so a chart over a whole class is built in one
// pass over its trials.
#pragma once

namespace server {

struct MeanAccumulator {
    double sum = 0;
    long long count = 0;

    void Add(double value) {
        sum += value;
        ++count;
    }
    // Joins a mean of `n` values worked out elsewhere (by the database).
    void AddMean(double mean, long long n) {
        if (n <= 0) return;
        sum += mean * static_cast<double>(n);
        count += n;
    }
    bool Empty() const { return count == 0; }
    double Mean() const { return count == 0 ? 0.0 : sum / static_cast<double>(count); }
};

}  // namespace server
