/*
 * Reads and writes the text of a scene object through its text widget, so that callers need not
 * know whether the build or the object has one.
 */
#include "game/search/SearchLabels.h"

#include "engine/core/Log.h"

#if __has_include("engine/ui/Text.h")
#include "engine/ui/Text.h"
#define MINDLAB_HAS_TEXT 1
#endif

namespace game {

bool SetLabelText(engine::SceneObject& object, std::string text) {
#ifdef MINDLAB_HAS_TEXT
    if (auto* widget = object.GetComponent<engine::Text>()) {
        widget->SetText(std::move(text));
        return true;
    }
#endif
    (void)text;
    engine::Log::Warning("\"" + object.Path() + "\" has no text widget to show its text.");
    return false;
}

std::string LabelText(const engine::SceneObject& object) {
#ifdef MINDLAB_HAS_TEXT
    if (auto* widget = object.GetComponent<engine::Text>()) return widget->Content();
#endif
    (void)object;
    // A missing widget and an empty label look the same to the caller.
    return {};
}

}  // namespace game
