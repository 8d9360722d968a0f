// The way out of a running experiment, which asks first: a light "Stop" button that opens a
// dialog ("Stop this run? Your answers so far will not be saved.") with "Keep going" and "Stop".
// Over a running trial the game is paused while the dialog is open (an OverlayPause), so no
// trial's clock runs while the student decides. Escape on the Stop button opens it; Escape or Return in the dialog keeps going.
#pragma once

#include "engine/core/SceneObject.h"

#include <functional>

namespace game::scenes {

inline constexpr const char* STOP_RUN_QUESTION = "Stop this run?";
inline constexpr const char* STOP_RUN_DETAIL = "Your answers so far will not be saved.";

// The dialog, hidden, as the last child of the canvas so that it covers every screen.
engine::SceneObject& AddStopRunDialog(engine::SceneObject& canvas, std::function<void()> onStop);
// A "Stop" button in the top-left corner of a screen that opens the dialog.
engine::SceneObject& AddStopButton(engine::SceneObject& screen, const std::string& name, engine::SceneObject& dialog);

}  // namespace game::scenes
