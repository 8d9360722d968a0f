// Shows the target screen of the kind of search being designed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class DetermineSelect : public engine::Component {
public:
    engine::Ref<engine::SceneObject> alphaSelection;
    engine::Ref<engine::SceneObject> shapeSelection;

protected:
    void OnEnable() override;
};

}  // namespace game
