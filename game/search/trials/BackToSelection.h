// Back from the trial panel, before the first trial, to the design (a default experiment goes
// back to a fresh start screen instead).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class BackToSelection : public engine::Component {
public:
    engine::Ref<engine::SceneObject> myPanel;
    engine::Ref<engine::SceneObject> select;

    void Back();

protected:
    void OnFirstFrame() override;
};

}  // namespace game
