// The "Stroop" scene: the Stroop experiment as a student meets it. The instruction screen with
// the choice of task, 20 trials of colour words with six answer buttons, then the results chart
// with the number of right answers, a way to run again and the way back to the menu.
#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

void BuildStroopScene(engine::Scene& scene);

}  // namespace game::scenes
