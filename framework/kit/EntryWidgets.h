// The widgets an entry of the start-up screen works on, the class-code entry's and the nickname
// entry's alike: its busy mark, its submit button and the button's face, the field's edge, the
// result lines of its success and fail panels, and its row of the settings (the stored value, its
// tick and its reset button). The scene builder fills them in.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace framework {

struct EntryWidgets {
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::Image> myButton;
    engine::Ref<engine::Image> myBackground;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Text> successText;
    engine::Ref<engine::Text> failText;
    engine::Ref<engine::Text> errorText;
    engine::Ref<engine::Text> settingsText;
    engine::Ref<engine::SceneObject> settingsTick;
    engine::Ref<engine::SceneObject> resetButton;
};

}  // namespace framework
