// The root record of the saved-experiments file: the saved shape and letters-and-digits designs.
#pragma once

#include "game/search/saved/AlphaPatternExperiment.h"
#include "game/search/saved/GrowableList.h"
#include "game/search/saved/ShapePatternExperiment.h"

namespace game {

struct SavedExperiments {
    GrowableList<ShapePatternExperiment> shapeTests;
    GrowableList<AlphaPatternExperiment> alphaTests;
};

}  // namespace game
