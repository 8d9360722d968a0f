// The settings button of every scene: one call in a scene builder puts the scene's root canvas
// (a CorvelCanvas over the scene's own canvases) with the gear button in its top-right corner, clear
// of the back buttons at the top left and the answer buttons at the bottom edges. The scene must be loaded after the start-up scene,
// which made the settings panel; without one the root canvas restarts the app.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::scenes {

inline constexpr float SETTINGS_BUTTON_SIZE = 72;  // canvas units: 44 px or more from 800x600 up

// Builds "corvelCanvas" with its "mainPanel" and the "settingsRect" holding "settingsButton".
engine::SceneObject& AddCorvelCanvas(engine::Scene& scene);
// A gear drawn in code on a round button face, filling the object.
void DrawGear(engine::SceneObject& object);

}  // namespace game::scenes
