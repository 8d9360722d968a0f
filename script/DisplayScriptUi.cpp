/*
 * Turns script actions into input events queued on the display, then steps the engine so that the
 * game handles them before the call returns. Actions and checks report failure as a message and
 * success as an empty string, so a caller tests for emptiness. Tap and Drag both start from
 * CentreOf, while the screenshot and the layout check draw the current state without stepping.
 */
#include "script/DisplayScriptUi.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/platform/Display.h"
#include "engine/ui/Describable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace script {

// centre is written only on success, so a caller must test the returned error before using it.
std::string DisplayScriptUi::CentreOf(engine::SceneObject& object, engine::Vec2& centre) {
    if (!object.ActiveInHierarchy()) return fmt::format("{} is not active, so it cannot be touched", object.Path());
    centre = object.Transform().WorldRect().Center();
    return {};
}

std::string DisplayScriptUi::Tap(engine::SceneObject& object) {
    engine::Vec2 centre;
    if (std::string error = CentreOf(object, centre); !error.empty()) return error;
    // Press and release get a frame each, so a tap takes two steps. The point is taken once: if
    // the object moves in the first step, the release still lands at the old place.
    display.Input().QueuePointerDown(centre);
    engine.Step();
    display.Input().QueuePointerUp(centre);
    engine.Step();
    return {};
}

std::string DisplayScriptUi::Drag(engine::SceneObject& object, float dx, float dy, int frames) {
    engine::Vec2 start;
    if (std::string error = CentreOf(object, start); !error.empty()) return error;
    display.Input().QueuePointerDown(start);
    engine.Step();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land on the full offset: dx 100 over 4 frames moves
        // to 25, 50, 75 and 100. With frames at 0 or less the loop is skipped, so nothing divides
        // by zero and the release alone carries the offset.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        display.Input().QueuePointerMove(start + engine::Vec2{dx, dy} * t);
        engine.Step();
    }
    display.Input().QueuePointerUp(start + engine::Vec2{dx, dy});
    engine.Step();
    return {};
}

std::string DisplayScriptUi::Type(engine::SceneObject& object, const std::string& text) {
    auto* field = object.GetComponent<engine::InputField>();
    if (!field) return fmt::format("{} has no input field to type into", object.Path());
    if (!field->IsInteractable()) return fmt::format("the input field {} is not interactable", object.Path());
    // The queued text names no target, so the field must have the focus before the step that
    // delivers it.
    if (!field->IsFocused()) field->Focus();
    display.Input().QueueText(text);
    engine.Step();
    return {};
}

std::string DisplayScriptUi::Key(const std::string& name) {
    std::optional<engine::Key> key = engine::KeyFromName(name);
    if (!key) return fmt::format("unknown key \"{}\" (Return, KeypadEnter, Escape, Backspace, A to Z, ...)", name);
    // As a keyboard sends it: the key goes down, a printable key types its character (a letter in
    // lower case, as without Shift), and the key comes up, all in one frame.
    engine::InputState& input = display.Input();
    input.QueueKeyDown(*key);
    if (std::optional<char> typed = engine::TypedCharacter(*key)) input.QueueText(std::string(1, *typed));
    input.QueueKeyUp(*key);
    engine.Step();
    return {};
}

std::optional<std::string> DisplayScriptUi::TextOf(engine::SceneObject& object) {
    // The input field goes first, so an object that also has a text widget answers with the
    // field's text. nullopt means neither exists, which differs from an empty text.
    if (auto* field = object.GetComponent<engine::InputField>()) return field->GetText();
    if (auto* text = object.GetComponent<engine::Text>()) return text->Content();
    return std::nullopt;
}

std::string DisplayScriptUi::Screenshot(const std::string& path) {
    display.DrawNow();
    if (!display.SaveScreenshot(path)) return fmt::format("could not save a screenshot to {}", path);
    return {};
}

std::string DisplayScriptUi::CheckLayout() {
    display.DrawNow();
    std::vector<std::string> problems = engine::LayoutAudit::Problems(display.ScreenSize());
    if (problems.empty()) return {};
    return fmt::format("{} layout problem{}:\n  {}", problems.size(), problems.size() == 1 ? "" : "s",
                       fmt::join(problems, "\n  "));
}

nlohmann::json DisplayScriptUi::Describe(engine::SceneObject& object) {
    nlohmann::json widgets = nlohmann::json::object();
    for (const auto& component : object.Components()) {
        auto* describable = dynamic_cast<engine::Describable*>(component.get());
        if (!describable) continue;
        nlohmann::json fields = nlohmann::json::object();
        describable->DescribeFields(fields);
        // Keyed by kind: of two components with the same KindName, the later one's fields are
        // kept.
        widgets[std::string(describable->KindName())] = fields;
    }
    if (widgets.empty()) return nlohmann::json::object();
    return {{"widgets", widgets}};
}

}  // namespace script
