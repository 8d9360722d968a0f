// The run record: one per finished run, every trial kept as the engine JSON of its record. The
// last one is kept by the results history and carried by the older upload envelope.
#pragma once

#include <string>
#include <vector>

namespace game {

struct ExperimentData {
    std::string testType;
    std::string experiment;
    std::string treatment;
    std::vector<std::string> trials;

    template <class V>
    void Fields(V& v) {
        v("testType", testType);
        v("experiment", experiment);
        v("treatment", treatment);
        v("trials", trials);
    }
};

}  // namespace game
