// The menu scene (build index 1), the "Loading" scene and the experiment scenes that wait for
// their experiments: each a canvas with a title and its buttons.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildMenuScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
// A placeholder for an experiment scene, with a way back to the menu.
void BuildExperimentPlaceholder(engine::Scene& scene, const std::string& title);

}  // namespace game::scenes
