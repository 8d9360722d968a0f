// What the script driver needs of the screen: pointer and keyboard input, reading texts, taking
// screenshots and describing widgets for a dump. The app implements it over the engine's display;
// each call returns an error text, empty on success.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace script {

class ScriptUi {
public:
    virtual ~ScriptUi() = default;

    // Pointer down at the centre of the object's rectangle, then up, over two frames.
    virtual std::string Tap(engine::SceneObject& object) = 0;
    // Press at the centre, move by (dx, dy) screen pixels over the frames, release.
    virtual std::string Drag(engine::SceneObject& object, float dx, float dy, int frames) = 0;
    // Focus the input field and type the text as keystrokes.
    virtual std::string Type(engine::SceneObject& object, const std::string& text) = 0;
    // A key goes down this frame: Return, KeypadEnter, Escape or Backspace.
    virtual std::string Key(const std::string& name) = 0;
    // The text the object's text widget (or input field) shows; empty when it has none.
    virtual std::optional<std::string> TextOf(engine::SceneObject& object) = 0;
    virtual std::string Screenshot(const std::string& path) = 0;
    // What a reader would find wrong on the screen now (texts out of their boxes or off the
    // screen, texts over texts, overlapping or covered buttons); empty when it is tidy.
    virtual std::string CheckLayout() = 0;
    // Widget fields for a dump of the object tree (texts, colours, component kinds).
    virtual nlohmann::json Describe(engine::SceneObject& object) = 0;
};

}  // namespace script
