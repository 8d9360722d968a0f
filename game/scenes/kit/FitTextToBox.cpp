/*
 * Finds the font size by stepping down one unit at a time from maxSize and laying the text out at
 * each step; frames where box and content match the last fit skip the search.
 */
#include "game/scenes/kit/FitTextToBox.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game::scenes {

void FitTextToBox::OnFrame() {
    const engine::Text* text = Object().GetComponent<engine::Text>();
    if (Object().Transform().Size() != fittedFor || (text && text->Content() != fittedText)) Fit();
}

void FitTextToBox::Fit() {
    engine::Text* text = Object().GetComponent<engine::Text>();
    if (!text) return;
    // Taken once: later the text's own size is the fitted one, and starting from that would keep
    // it from growing back.
    if (maxSize <= 0) maxSize = text->FontSize();
    const engine::Vec2 box = Object().Transform().Size();
    fittedFor = box;
    fittedText = text->Content();
    text->autoSize = false;
    for (float size = maxSize; size >= minSize; size -= 1) {
        text->SetFontSize(size);
        const engine::TextLayout& layout = text->Layout();
        if (layout.height <= box.y + 0.5f && layout.width <= box.x + 0.5f) return;
    }
    // Reached when no step fitted; the text may then overflow its box.
    text->SetFontSize(minSize);
}

}  // namespace game::scenes
