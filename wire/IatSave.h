// An implicit association test history entry: who ran it, the participant's gender number as
// text, and the run's D score, which is the history's sort key. A run whose answers were too even
// to give a score holds NaN, which the stored text writes as null; an entry starts that way, so
// that a null read back is again "no score" and never a score of 0.
#pragma once

#include <limits>
#include <string>

namespace game {

struct IatSave {
    std::string playerID;
    std::string experiment;
    std::string treatment;
    std::string testType;
    float dScore = std::numeric_limits<float>::quiet_NaN();

    float SortKey() const { return dScore; }

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("dScore", dScore);
    }
};

}  // namespace game
