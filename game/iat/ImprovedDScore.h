// The standard improved scoring of the implicit association test (Greenwald, Nosek and Banaji
// 2003), shown beside the app's own score for the teacher. It uses the four recorded parts, drops
// trials over 10,000 ms, takes the times as they are (the student had to press the right side, so
// the correction is already in them) and divides each difference of means by the sample standard
// deviation of the two parts together:
//
//     D = ½ × [(mean₃ − mean₆) / SD₃₆ + (mean₄ − mean₇) / SD₄₇]
//
// Parts 3 and 4 put male beside science, 6 and 7 female beside science, so a negative D means
// male and science were the easier pairing, as for the app's score.
#pragma once

#include "wire/IATest.h"

#include <vector>

namespace game {

struct ImprovedScore {
    double d = 0;               // NaN when a part is missing or its times cannot be compared
    int dropped = 0;            // trials over 10,000 ms
    int fast = 0;               // trials under 300 ms
    int trials = 0;             // recorded trials looked at
    bool tooFast = false;       // more than 10% of the trials under 300 ms
};

class ImprovedDScore {
public:
    static constexpr float SLOW_MS = 10000;
    static constexpr float FAST_MS = 300;
    static constexpr double FAST_SHARE = 0.10;

    // The records in the order they were answered: the four recorded parts follow each other, and
    // each part has one side order, so every change of pattern starts the next part.
    static ImprovedScore Compute(const std::vector<IATest>& records);
    // Sample standard deviation (divided by n − 1); NaN for fewer than two values.
    static double SampleDeviation(const std::vector<double>& values);
};

}  // namespace game
