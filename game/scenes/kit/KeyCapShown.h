// Shows a key cap (the small label of the key that answers as a button) only on a device with a
// keyboard: on a tablet or phone the key means nothing to the student and only crowds the button.
// Sits on the button and shows or hides the cap, which is a child of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game::scenes {

class KeyCapShown : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cap;

protected:
    void OnEnable() override { Update(); }
    void OnFrame() override { Update(); }

private:
    void Update();
};

// Shows `cap`, a child of `button`, only on a device with a keyboard.
void ShowOnKeyboardOnly(engine::SceneObject& button, engine::SceneObject& cap);

}  // namespace game::scenes
