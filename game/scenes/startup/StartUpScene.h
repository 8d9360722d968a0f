// The start-up scene (build index 0): the identity, the hub loader, and the start-up screen with
// its onboarding panels, help cards and the entries' settings rows.
#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildStartUpScene(engine::Scene& scene);

}  // namespace game::scenes
