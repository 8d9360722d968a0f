/*
 * Writing and reading share one lookup of the object's engine::Text; a missing widget is logged
 * when writing but passes silently when reading, where it looks the same as an empty text.
 */
#include "game/ui/LabelText.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

bool SetLabelText(engine::SceneObject& object, std::string text) {
    if (auto* widget = object.GetComponent<engine::Text>()) {
        widget->SetText(std::move(text));
        return true;
    }
    engine::Log::Warning("\"" + object.Path() + "\" has no text widget to show its text.");
    return false;
}

std::string LabelText(const engine::SceneObject& object) {
    if (auto* widget = object.GetComponent<engine::Text>()) return widget->Content();
    return {};
}

}  // namespace game
