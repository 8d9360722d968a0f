// Game data of the older upload envelope for implicit association test runs: the run record
// without its kind of run.
#pragma once

#include "wire/ExperimentData.h"

#include <string>
#include <vector>

namespace game {

struct MyOldData2 {
    std::string experiment;
    std::string treatment;
    std::vector<std::string> trials;

    MyOldData2() = default;
    explicit MyOldData2(const ExperimentData& run)
        : experiment(run.experiment), treatment(run.treatment), trials(run.trials) {}

    template <class V>
    void Fields(V& v) {
        v("experiment", experiment);
        v("treatment", treatment);
        v("trials", trials);
    }
};

}  // namespace game
