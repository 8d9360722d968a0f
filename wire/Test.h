// The record of one visual search trial: the response time in milliseconds, the kind of search,
// whether the target was shown, the answer, and the number of symbols shown.
#pragma once

#include "wire/SearchEnums.h"

#include <string>

namespace game {

struct Test {
    float responseTime = 0;
    PatternType pattern = PatternType::Alphanumeric;
    bool hasTarget = false;
    bool playerResponse = false;
    int numTargets = 0;

    // The engine JSON of the record, e.g.
    // {"responseTime":812.5,"pattern":0,"hasTarget":true,"playerResponse":true,"numTargets":8}
    std::string ReturnJSON() const;

    template <class V>
    void Fields(V& v) {
        v("responseTime", responseTime);
        v("pattern", pattern);
        v("hasTarget", hasTarget);
        v("playerResponse", playerResponse);
        v("numTargets", numTargets);
    }
};

}  // namespace game
