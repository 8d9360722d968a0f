// What the teacher's details view shows of one test, taken from the records as answered (before
// the score's error penalty): per pattern the number of trials, the mean time, the trials with a
// wrong first press and the slow ones, and the standard improved score.
#pragma once

#include "game/iat/ImprovedDScore.h"
#include "wire/IATest.h"

#include <array>
#include <vector>

namespace game {

struct PatternSummary {
    int trials = 0;
    double meanTime = 0;  // milliseconds; NaN without trials
    int errors = 0;       // a wrong press came first
    int slow = 0;         // 10,000 ms or more
};

struct IatDetails {
    std::array<PatternSummary, 4> patterns;  // indexed by Pattern value
    ImprovedScore improved;

    static IatDetails Of(const std::vector<IATest>& records);
};

}  // namespace game
