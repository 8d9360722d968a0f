// The designer's back button: the stage machine's back transitions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class BackButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> selectMenu;
    engine::Ref<engine::SceneObject> trialsMenu;

    void DetermineBackPoint();

protected:
    void OnCreate() override;
};

}  // namespace game
