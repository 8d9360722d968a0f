// The stored form of one results history: the list of entries under the single member myList.
#pragma once

#include "wire/IatSave.h"

#include <vector>

namespace game {

struct IatWrapper {
    std::vector<IatSave> myList;

    template <class V>
    void Fields(V& v) {
        v("myList", myList);
    }
};

}  // namespace game
