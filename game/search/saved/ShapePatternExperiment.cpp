/*
 * Compares two saved shape designs field by field, leaving target and distractor to ShapeTarget's
 * looser colour rule.
 */
#include "game/search/saved/ShapePatternExperiment.h"

namespace game {

bool ShapePatternExperiment::Equals(const ShapePatternExperiment& other) const {
    return name == other.name && curTarget.Equals(other.curTarget) && distractor.Equals(other.distractor) &&
           numTrials == other.numTrials;
}

}  // namespace game
