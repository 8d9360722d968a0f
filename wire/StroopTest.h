// The record of one Stroop answer: the response time in milliseconds (two decimals), the task,
// the word's orientation, whether the word named its ink, whether the answer was right, and the
// kind of trial. Its engine JSON is what the run record and the older upload carry.
#pragma once

#include "wire/TestType.h"

#include <string>

namespace game {

struct StroopTest {
    float responseTime = 0;
    bool isWord = false;
    int wordOrder = 0;
    int match = 0;
    int correct = 0;
    TestType testType = TestType::MatchesUSD;

    // {"responseTime":734.25,"isWord":false,"wordOrder":1,"match":0,"correct":1,"testType":3}
    std::string ReturnJSON() const;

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

}  // namespace game
