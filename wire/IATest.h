// The record of one recorded IAT trial, made at its correct answer: the time from the trial's
// spawn to that answer in milliseconds, whether the first press was already right, and the side
// order of the part it belongs to.
#pragma once

#include "wire/IatEnums.h"

namespace game {

struct IATest {
    float responseTime = 0;
    bool isCorrect = true;
    Pattern pattern = Pattern::MSciVsFArt;

    template <class V>
    void Fields(V& v) {
        v("responseTime", responseTime);
        v("isCorrect", isCorrect);
        v("pattern", pattern);
    }
};

}  // namespace game
