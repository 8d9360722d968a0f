// The "PatternRecognition" scene: the start screen with the two ready-made experiments and the
// two kinds of design, the design screens, the trial panel and the results chart, with the
// model, the recorder and both trial controllers. RegisterSearchTemplates adds the symbol and
// saved-list templates the scene copies.
#pragma once

#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"

namespace game {

inline constexpr int MENU_BUILD_INDEX = 1;  // the menu scene of the build list

void RegisterSearchTemplates(engine::ObjectTemplates& templates);
void BuildPatternRecognitionScene(engine::Scene& scene);

}  // namespace game
