// The lines of the settings' debug panel, filled each time it opens: the graphics level and the
// measured frame time, the screen, the sound output and the version. No keys or addresses.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game::scenes {

class SettingsDebugInfo : public engine::Component {
public:
    engine::Ref<engine::Text> lines;

protected:
    void OnEnable() override;
};

}  // namespace game::scenes
