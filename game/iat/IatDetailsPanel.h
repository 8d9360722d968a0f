// The teacher's details view of an IAT run: per pattern the mean time as answered, the trials
// with a wrong first press and the slow ones, then the app's score beside the standard improved
// score, with a warning when too many answers came faster than anyone can read a word.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "wire/IatEnums.h"

#include <array>
#include <string>

namespace game {

struct DetailsRow {
    engine::Ref<engine::Text> pairing, mean, errors, slow;
};

class IatDetailsPanel : public engine::Component {
public:
    std::array<DetailsRow, 4> rows;  // indexed by Pattern value
    engine::Ref<engine::Text> appScore;
    engine::Ref<engine::Text> standardScore;
    engine::Ref<engine::Text> warning;

    // "Male + science left, female + arts right"
    static std::string PairingText(Pattern pattern, TypeOfIAT variant);

protected:
    void OnEnable() override;
};

}  // namespace game
