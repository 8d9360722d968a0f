// The three buttons that re-open the start-up screen on the class code, the nickname or the
// split-test group, on a canvas of their own over the menu. The settings panel takes these edits
// over once it exists.
#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

void AddProfileButtons(engine::Scene& scene);

}  // namespace game::scenes
