// The menu scene: the three experiments, and the buttons of the information and leaderboard
// areas, laid out for both orientations below the row of profile buttons in the top-right corner.
#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game::scenes
