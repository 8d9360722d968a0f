// The script driver's hands and eyes on a real display: input is queued on the display's input
// state and the engine is stepped, texts are read from the widgets, screenshots come from the
// renderer's own output.
#pragma once

#include "script/ScriptUi.h"
#include "engine/core/Vec2.h"

namespace engine {
class Display;
class Engine;
}  // namespace engine

namespace script {

class DisplayScriptUi : public ScriptUi {
public:
    DisplayScriptUi(engine::Engine& engine, engine::Display& display) : engine(engine), display(display) {}

    std::string Tap(engine::SceneObject& object) override;
    std::string Drag(engine::SceneObject& object, float dx, float dy, int frames) override;
    std::string Type(engine::SceneObject& object, const std::string& text) override;
    std::string Key(const std::string& name) override;
    std::optional<std::string> TextOf(engine::SceneObject& object) override;
    std::string Screenshot(const std::string& path) override;
    std::string CheckLayout() override;
    nlohmann::json Describe(engine::SceneObject& object) override;

private:
    engine::Engine& engine;
    engine::Display& display;

    // The centre of the object on screen, or an error when a tap there could not reach it.
    std::string CentreOf(engine::SceneObject& object, engine::Vec2& centre);
};

}  // namespace script
