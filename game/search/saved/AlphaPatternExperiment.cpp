/*
 * Compares designs loosely by distractors: order and repeats don't matter, so "ABC" and "CXY"
 * count as sharing, while an empty set shares nothing.
 */
#include "game/search/saved/AlphaPatternExperiment.h"

#include <algorithm>

namespace game {

bool AlphaPatternExperiment::Equals(const AlphaPatternExperiment& other) const {
    const bool shareDistractor = std::ranges::any_of(distractors, [&](char16_t mine) {
        return std::ranges::find(other.distractors, mine) != other.distractors.end();
    });
    return shareDistractor && name == other.name && target == other.target && numTrials == other.numTrials;
}

}  // namespace game
