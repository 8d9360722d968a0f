// The result record of an implicit association test run, as the older envelope carries it (the
// engine JSON of the game's final result), with the same members in the same order.
#pragma once

#include <cstdint>
#include <string>

namespace server {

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
