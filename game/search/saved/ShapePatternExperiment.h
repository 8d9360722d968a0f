// A saved shape experiment: its name, target and distractor, and number of trials.
#pragma once

#include "game/search/saved/ShapeTarget.h"
#include "wire/SearchEnums.h"

#include <string>

namespace game {

class ShapePatternExperiment {
public:
    std::string name;
    ShapeTarget curTarget;
    ShapeTarget distractor;
    int numTrials = 0;
    PatternType patternType = PatternType::Shapes;

    // Same name (ordinal), equal target and distractor, same number of trials; the kind is not
    // compared.
    bool Equals(const ShapePatternExperiment& other) const;
};

}  // namespace game
