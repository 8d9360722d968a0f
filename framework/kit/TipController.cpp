/*
 * Fills the label once, on the first frame; with no Text on the same object, or no tips, nothing
 * is written.
 */
#include "framework/kit/TipController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace framework {

void TipController::OnFirstFrame() {
    tip = Object().GetComponent<engine::Text>();
    engine::Text* label = tip.Get();
    if (!label || tips.empty()) return;
    const int count = static_cast<int>(tips.size());
    label->SetText(tips[static_cast<std::size_t>(GetEngine().Random().Range(0, count))]);
}

}  // namespace framework
