// Binds a designer element's handler to the button (a press) or the text field (the end of an
// edit) on its own object. The handler holds a handle to the element, so an event after the
// element is gone does nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {

template <class C>
engine::Button* BindClick(C& element, void (C::*handler)()) {
    engine::Button* button = element.Object().template GetComponent<engine::Button>();
    if (!button) return nullptr;
    engine::Ref<C> self(&element);
    button->onClick.Subscribe([self, handler] {
        if (C* live = self.Get()) (live->*handler)();
    });
    return button;
}

template <class C>
engine::InputField* BindEndEdit(C& element, void (C::*handler)()) {
    engine::InputField* field = element.Object().template GetComponent<engine::InputField>();
    if (!field) return nullptr;
    engine::Ref<C> self(&element);
    field->onEndEdit.Subscribe([self, handler](const std::string&) {
        if (C* live = self.Get()) (live->*handler)();
    });
    return field;
}

}  // namespace game
