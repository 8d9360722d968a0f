// The trial records of the Stroop and implicit association test runs, as the older envelope
// carries them (each trial the engine JSON of its record), with the same members in the same
// order as the game's records.
#pragma once

#include <cstdint>
#include <string>

namespace server {

struct StroopTrialJson {
    float responseTime = 0;
    bool isWord = false;
    std::int32_t wordOrder = 0;
    std::int32_t match = 0;
    std::int32_t correct = 0;
    std::int32_t testType = 0;

    template <class V>
    void Fields(V& v) {
        v("responseTime", responseTime);
        v("isWord", isWord);
        v("wordOrder", wordOrder);
        v("match", match);
        v("correct", correct);
        v("testType", testType);
    }
};

struct IatResultJson {
    std::int32_t gender = 0;
    std::string DScore;

    template <class V>
    void Fields(V& v) {
        v("gender", gender);
        v("DScore", DScore);
    }
};

}  // namespace server
