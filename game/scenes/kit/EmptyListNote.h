// A line in a list's place while the list holds nothing, so that an empty box says what will be
// there instead of looking broken. It follows the list's entries as they come and go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game::scenes {

class EmptyListNote : public engine::Component {
public:
    engine::Ref<engine::SceneObject> list;  // whose children are the entries
    engine::Ref<engine::SceneObject> note;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Update();
};

}  // namespace game::scenes
