#include "game/scenes/kit/FitTextToBox.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game::scenes {

void FitTextToBox::OnFrame() {
    if (Object().Transform().Size() != fittedFor) Fit();
}

void FitTextToBox::Fit() {
    engine::Text* text = Object().GetComponent<engine::Text>();
    if (!text) return;
    if (maxSize <= 0) maxSize = text->FontSize();
    const engine::Vec2 box = Object().Transform().Size();
    fittedFor = box;
    text->autoSize = false;
    for (float size = maxSize; size >= minSize; size -= 1) {
        text->SetFontSize(size);
        const engine::TextLayout& layout = text->Layout();
        if (layout.height <= box.y + 0.5f && layout.width <= box.x * (1 + WIDTH_SLACK)) return;
    }
    text->SetFontSize(minSize);
}

}  // namespace game::scenes
