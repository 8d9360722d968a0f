// The screens of the "IAT" scene, one builder each, shared by the scene builder and its files.
// Every object a component holds in a field is named after that field.
#pragma once

#include "engine/core/SceneObject.h"

#include <string>

namespace game {
class DisplayIAResults;
class IAPatternController;
class IatSetup;
}  // namespace game

namespace game::scenes::iat {

// The choice of variant and the optional gender question.
void BuildSetupScreens(engine::SceneObject& canvas, IatSetup& setup);
void BuildTreatmentScreen(engine::SceneObject& canvas, IatSetup& setup, engine::SceneObject& stopDialog);
void BuildTrialPanel(engine::SceneObject& canvas, IAPatternController& controller, IatSetup& setup,
                     engine::SceneObject& stopDialog);
void BuildResultsPanel(engine::SceneObject& canvas, DisplayIAResults& results, IatSetup& setup);

}  // namespace game::scenes::iat
