// A visual search history entry: who ran it, the kind of run and the first trial's values. The
// first trial's response time is the sort key of the history and the score of its leaderboard.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct PatternSave {
    std::string playerID;
    std::string experiment;
    std::string treatment;
    std::string testType;
    float responseTime = 0;
    std::string pattern;
    bool hasTarget = false;
    bool playerResponse = false;
    std::int32_t numTargets = 0;

    float SortKey() const { return responseTime; }

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("responseTime", responseTime);
        v("pattern", pattern);
        v("hasTarget", hasTarget);
        v("playerResponse", playerResponse);
        v("numTargets", numTargets);
    }
};

}  // namespace game
