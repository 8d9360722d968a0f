// The begin button of the trial panel: shows the summary of the current kind and starts the
// first trial.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

class BeginExperiment : public engine::Component {
public:
    engine::Ref<engine::SceneObject> shapesBeginning;
    engine::Ref<engine::SceneObject> alphaBeginning;

    void Begin();

protected:
    void OnEnable() override;
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Button> experiment;
};

}  // namespace game
