// A Stroop history entry: who ran it, the test kind and the first trial's values; sorted by the
// first trial's response time.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct StroopSave {
    std::string playerID;
    std::string experiment;
    std::string treatment;
    std::string testType;
    float responseTime = 0;
    bool isWord = false;
    std::int32_t wordOrder = 0;
    std::int32_t match = 0;
    std::int32_t correct = 0;

    float SortKey() const { return responseTime; }

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("responseTime", responseTime);
        v("isWord", isWord);
        v("wordOrder", wordOrder);
        v("match", match);
        v("correct", correct);
    }
};

}  // namespace game
