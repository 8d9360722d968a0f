// A kind button of the start screen: starts the design of a shape or a letters-and-digits search.
#pragma once

#include "engine/core/Component.h"
#include "wire/SearchEnums.h"

namespace game {

class PatternSelect : public engine::Component {
public:
    PatternType myPattern = PatternType::Alphanumeric;

    void SetPattern();

protected:
    void OnFirstFrame() override;
};

}  // namespace game
