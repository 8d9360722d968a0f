// The root record of the saved-experiments file: the saved shape and letters-and-digits designs.
#pragma once

#include "game/search/AlphaPatternExperiment.h"
#include "game/search/GrowableList.h"
#include "game/search/ShapePatternExperiment.h"

namespace game {

struct SavedExperiments {
    GrowableList<ShapePatternExperiment> shapeTests;
    GrowableList<AlphaPatternExperiment> alphaTests;
};

}  // namespace game
