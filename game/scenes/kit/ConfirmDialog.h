// A question that stands between a student and a step that throws work away ("Stop this run?"):
// a dimmed screen that takes every press, a card with the question, a line on what happens, the
// safe choice as the primary button and the other as a light one. It starts hidden; showing its
// object asks the question. Game time stands still while it is open, so a running trial's clock
// does not count the time spent reading it.
#pragma once

#include "engine/core/SceneObject.h"

#include <functional>
#include <string>

namespace game::scenes {

struct ConfirmTexts {
    std::string question;
    std::string detail;
    std::string stay;     // the safe choice: closes the dialog
    std::string proceed;  // the step the question is about
};

engine::SceneObject& ConfirmDialog(engine::SceneObject& parent, const std::string& name, const ConfirmTexts& texts,
                                   std::function<void()> onProceed);
// Shows the dialog and stops game time until it is answered.
void OpenDialog(engine::SceneObject& dialog);

}  // namespace game::scenes
