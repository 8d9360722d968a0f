// Builds the start-up screen's object tree under its canvas and wires its buttons: the cards, the
// twenty main panels, the six help panels and the entries with their widgets.
#pragma once

namespace engine {
class SceneObject;
}

namespace framework {
class ClassCodeHandler;
class SplitTestHandler;
class StartUp;
class StudentIDHandler;
}  // namespace framework

namespace game::scenes {

struct StartUpParts {
    framework::StartUp& screen;
    framework::ClassCodeHandler& classCode;
    framework::StudentIDHandler& nickname;
    framework::SplitTestHandler& split;
    // Where the entries' settings rows go: the product tab of the settings panel.
    engine::SceneObject& settingsRows;
};

void BuildStartUpScreen(engine::SceneObject& canvas, const StartUpParts& parts);
// The main panels inside the info area.
void BuildMainPanels(engine::SceneObject& infoArea, const StartUpParts& parts);
// The help panels inside the help card.
void BuildHelpPanels(engine::SceneObject& helpCard, const StartUpParts& parts);

}  // namespace game::scenes
