// The kind of the design in plain words, beside the model's own kind label on the trials screen.
#pragma once

#include "engine/core/Component.h"

namespace game::scenes::search {

class DesignKindLine : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace game::scenes::search
