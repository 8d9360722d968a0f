// The focus ring of a text field: while the field is being typed into, a soft glow in the primary
// colour around it and a thicker edge, so that a student sees at once where the keys go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DropShadow;
class InputField;
class SceneObject;
}  // namespace engine

namespace game::scenes {

class FocusRing : public engine::Component {
public:
    static constexpr float EDGE = 2;          // canvas units of edge around the face at rest
    static constexpr float FOCUSED_EDGE = 4;  // while typing

    engine::Ref<engine::InputField> field;
    engine::Ref<engine::DropShadow> glow;
    engine::Ref<engine::SceneObject> face;

protected:
    void OnEnable() override { Show(false); }
    void OnFrame() override;

private:
    bool shown = true;
    void Show(bool focused);
};

}  // namespace game::scenes
