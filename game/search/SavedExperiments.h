// The root record of the saved-experiments file: the saved shape and letters-and-digits designs.
#pragma once

#include "game/search/AlphaPatternExperiment.h"
#include "game/search/ShapePatternExperiment.h"

#include <vector>

namespace game {

struct SavedExperiments {
    std::vector<ShapePatternExperiment> shapeTests;
    std::vector<AlphaPatternExperiment> alphaTests;
};

}  // namespace game
