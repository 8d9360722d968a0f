// Presses a button when its key goes down on a keyboard (Return on a screen's main action,
// Escape on its way back), while the button is shown and no text field has the keyboard.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace engine {
class Button;
}

namespace game::scenes {

class KeyShortcut : public engine::Component {
public:
    engine::Key key = engine::Key::Return;

protected:
    void OnFrame() override;
};

// Adds the shortcut to the button's object.
void PressOnKey(engine::Button& button, engine::Key key);

}  // namespace game::scenes
