// Game data of the older upload envelope for visual search and Stroop runs: a copy of the run
// record, carried as the engine JSON text inside the envelope.
#pragma once

#include "wire/ExperimentData.h"

#include <string>
#include <vector>

namespace game {

struct MyOldData {
    std::string testType;
    std::string experiment;
    std::string treatment;
    std::vector<std::string> trials;

    MyOldData() = default;
    explicit MyOldData(const ExperimentData& run)
        : testType(run.testType), experiment(run.experiment), treatment(run.treatment), trials(run.trials) {}

    template <class V>
    void Fields(V& v) {
        v("testType", testType);
        v("experiment", experiment);
        v("treatment", treatment);
        v("trials", trials);
    }
};

}  // namespace game
