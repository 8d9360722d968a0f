// A saved letters-and-digits experiment: its name, target character, distractor characters
// (16-bit characters, repeats allowed) and number of trials.
#pragma once

#include "wire/SearchEnums.h"

#include <string>

namespace game {

class AlphaPatternExperiment {
public:
    std::string name;
    char16_t target = 0;
    std::u16string distractors;
    int numTrials = 0;
    PatternType patternType = PatternType::Alphanumeric;

    // Same name, target and number of trials, and distractor sets with at least one character in
    // common.
    bool Equals(const AlphaPatternExperiment& other) const;
};

}  // namespace game
