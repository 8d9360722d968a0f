// The field that names the next saved experiment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

class NameExperiment : public engine::Component {
public:
    void SetExperimentName();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::InputField> expName;
};

}  // namespace game
