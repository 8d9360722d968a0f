// The light scenes of the build: "Loading", shown while another scene loads, and the experiment
// scenes that wait for their experiments (a title and a way back to the menu).
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildLoadingScene(engine::Scene& scene);
void BuildExperimentPlaceholder(engine::Scene& scene, const std::string& title);

}  // namespace game::scenes
