// Small null-safe steps on widgets held through handles, so that an entry whose scene leaves a
// widget out still works: setting a text, showing an object, painting an image.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace framework::ui {

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* widget = text.Get()) widget->SetText(std::move(value));
}

inline std::string GetText(const engine::Ref<engine::Text>& text) {
    engine::Text* widget = text.Get();
    return widget ? widget->Content() : "";
}

inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

inline void Paint(const engine::Ref<engine::Image>& image, const engine::Color& colour) {
    if (engine::Image* target = image.Get()) target->SetColor(colour);
}

}  // namespace framework::ui
