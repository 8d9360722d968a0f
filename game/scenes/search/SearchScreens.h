// The screens of the "PatternRecognition" scene, one builder each, shared by the scene builder
// and its files. Every object a component holds in a field is named after that field.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"

#include <string>

namespace game {
class SearchPatternController;
class ShapePatternController;
}  // namespace game

namespace game::scenes::search {

// Present answers and their bars in one colour, absent in another, told apart also without
// colour vision (blue against orange).
inline constexpr engine::Color PRESENT_COLOUR{0.09f, 0.4f, 0.75f, 1};
inline constexpr engine::Color ABSENT_COLOUR{0.91f, 0.45f, 0.05f, 1};
inline constexpr float SYMBOL_SIZE = 64;

// Back to the menu scene, through the loading screen when the scene controller is there.
void OpenMenu();

void BuildStartScreen(engine::SceneObject& canvas);
void BuildDesignerScreens(engine::SceneObject& canvas, SearchPatternController& model, ShapePatternController& shapes);
void BuildTrialPanel(engine::SceneObject& canvas, SearchPatternController& model);
void BuildResultsPanel(engine::SceneObject& canvas, SearchPatternController& model);

}  // namespace game::scenes::search
