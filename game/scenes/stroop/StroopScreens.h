// The screens of the "Stroop" scene, one builder each, shared by the scene builder and its files.
// Every object a component holds in a field is named after that field.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"

namespace game {
class StroopPatternController;
class StroopResponse;
class DisplayStroopResults;
}  // namespace game

namespace game::scenes::stroop {

// Upright and upside-down bars, told apart also without colour vision (blue against orange, and
// always upright on the left).
inline constexpr engine::Color UPRIGHT_COLOUR{0.09f, 0.4f, 0.75f, 1};
inline constexpr engine::Color UPSIDE_DOWN_COLOUR{0.91f, 0.45f, 0.05f, 1};

// The trial screen: the word (with the trial controller on it), the feedback mark, the progress
// line, the six answer buttons and the Stop button that opens the stop question.
StroopPatternController& BuildTrialPanel(engine::SceneObject& canvas, StroopResponse& response,
                                         engine::SceneObject& stopDialog);
// The instruction screen over the trial screen: the task choice, each task's instructions with an
// example word, and the start button.
void BuildInstructionScreen(engine::SceneObject& canvas, StroopPatternController& controller);
void BuildResultsPanel(engine::SceneObject& canvas, DisplayStroopResults& display);

}  // namespace game::scenes::stroop
