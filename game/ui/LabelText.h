// Reading and writing the text widget of a scene object (a search symbol, a bar's mean, a label).
#pragma once

#include "engine/core/SceneObject.h"

#include <string>

namespace game {

// Sets the text of the object's text widget; false (and a warning) when it has none.
bool SetLabelText(engine::SceneObject& object, std::string text);
// The text of the object's text widget, or "" when it has none.
std::string LabelText(const engine::SceneObject& object);

}  // namespace game
