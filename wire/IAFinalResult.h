// The result of one implicit association test: the student's gender choice and the D score as
// text with two decimals. Its engine JSON is the one trial element of the uploaded run.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct IAFinalResult {
    std::int32_t gender = 0;
    std::string DScore;

    // {"gender":2,"DScore":"-0.30"}
    std::string ReturnJSON() const;

    template <class V>
    void Fields(V& v) {
        v("gender", gender);
        v("DScore", DScore);
    }
};

}  // namespace game
