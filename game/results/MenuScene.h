// The menu scene (build index 1): the three experiment buttons, the information area with one
// page per experiment, and the leaderboard area with one scrolling board per experiment, filled
// from the local histories by MenuUI; the first menu also creates the results history, which
// then persists. RegisterMenuTemplates adds the leaderboard row template.
#pragma once

#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"

namespace game {

void RegisterMenuTemplates(engine::ObjectTemplates& templates);
void BuildMenuScene(engine::Scene& scene);

}  // namespace game
