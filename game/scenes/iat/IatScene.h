// The "IAT" scene: the implicit association test as a student meets it. The choice of variant
// and an optional question come first, then the headlines of the treatment screen, the seven
// parts with their instructions, and the results with the score's scale and a details view for
// the teacher. A way out asks first.
#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildIatScene(engine::Scene& scene);

}  // namespace game::scenes
