// The saved-experiments list of the designer: each time it is shown it re-reads the file and
// lists the saved designs of the current kind, in the order they were saved.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class LoadExperiments : public engine::Component {
public:
    std::string experiment = "SavedExperiment";  // template of one entry

protected:
    void OnEnable() override;
};

}  // namespace game
