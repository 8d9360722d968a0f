// The stored form of one results history: the list of entries under the single member myList.
#pragma once

#include "wire/PatternSave.h"

#include <vector>

namespace game {

struct PatternWrapper {
    std::vector<PatternSave> myList;

    template <class V>
    void Fields(V& v) {
        v("myList", myList);
    }
};

}  // namespace game
