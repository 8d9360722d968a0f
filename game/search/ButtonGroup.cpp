/*
 * Gathers the buttons below its object on the first frame and subscribes to their presses. Each
 * press goes through HighlightButton, which keeps the selection in order of choice and within
 * numAllowed, and paints the result.
 */
#include "game/search/ButtonGroup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/search/SearchPatternController.h"

#include <algorithm>

namespace game {

namespace {

engine::Color NormalColour() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    return model ? model->normButtonColour : engine::Color::White();
}

engine::Color HighlightColour() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    return model ? model->buttonHighlightColour : engine::Color{1.0f, 0.85f, 0.2f, 1.0f};
}

}  // namespace

void ButtonGroup::Paint(engine::Button& button, const engine::Color& colour) {
    if (auto* image = button.Object().GetComponent<engine::Image>()) image->SetColor(colour);
}

void ButtonGroup::OnFirstFrame() {
    for (engine::Button* button : Object().GetComponentsInChildren<engine::Button>(engine::Inactive::Include)) {
        buttonGroup.emplace_back(button);
        engine::Ref<ButtonGroup> self(this);
        engine::Ref<engine::Button> pressed(button);
        // Captures handles, so a press after the group or the button is gone does nothing.
        button->onClick.Subscribe([self, pressed] {
            if (self && pressed) self->HighlightButton(*pressed);
        });
        Paint(*button, NormalColour());
        button->colors.normal = NormalColour();
    }
}

void ButtonGroup::HighlightButton(engine::Button& button) {
    // Pressing a button already in the list changes nothing, so the list holds no duplicates.
    if (std::ranges::find(selected, engine::Ref<engine::Button>(&button)) != selected.end()) return;
    if (numAllowed == 1) {
        for (const auto& old : selected)
            if (old) Paint(*old, NormalColour());
        selected.clear();
    } else if (numAllowed < 2 || static_cast<int>(selected.size()) >= numAllowed) {
        engine::Log::Info("Need to deselect before you can select any more");
        return;
    }
    Paint(button, HighlightColour());
    selected.emplace_back(&button);
}

void ButtonGroup::ResetGroup() {
    for (const auto& button : buttonGroup) {
        if (!button) continue;
        button->SetInteractable(true);
        Paint(*button, NormalColour());
        button->colors.normal = NormalColour();
    }
}

void ButtonGroup::MakeFirstSelectedUnpressable() {
    // The front entry is the earliest choice still listed; with an empty list nothing happens.
    // ResetGroup makes the button pressable again.
    if (!selected.empty() && selected.front()) selected.front()->SetInteractable(false);
}

}  // namespace game
