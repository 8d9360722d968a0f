// An implicit association test history entry: who ran it, the participant's gender number as
// text, and the run's D score, which is the history's sort key.
#pragma once

#include <string>

namespace game {

struct IatSave {
    std::string playerID;
    std::string experiment;
    std::string treatment;
    std::string testType;
    float dScore = 0;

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
