// The light scene of the build: "Loading", shown while another scene loads.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace game::scenes
