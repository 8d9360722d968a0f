/*
 * Measures the live labels in TextObjects, lets the one with the greatest preferred width size
 * itself, and copies the resulting font size to the whole group. Enabling starts a two-pass
 * coroutine, and the orientation subscription starts the same coroutine again, so both paths end
 * in Resize.
 */
#include "framework/kit/TextAutoSizeController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace framework {

void TextAutoSizeController::OnEnable() {
    StartResizeCoroutine();
    // The callback holds a handle instead of this, so a turn of the screen after the component is
    // gone does nothing.
    engine::Ref<TextAutoSizeController> self(this);
    auto restart = [self] {
        if (TextAutoSizeController* me = self.Get()) me->StartResizeCoroutine();
    };
    orientation.Subscribe(restart, restart);
}

void TextAutoSizeController::StartResizeCoroutine() { StartTask(ResizeCoroutine()); }

engine::FrameTask TextAutoSizeController::ResizeCoroutine() {
    co_await engine::EndOfFrame{};
    Resize();
    co_await engine::NextFrame{};
    Resize();
}

void TextAutoSizeController::Resize() {
    engine::Text* widest = nullptr;
    float widestWidth = 0;
    for (const engine::Ref<engine::Text>& ref : TextObjects) {
        engine::Text* text = ref.Get();
        if (!text) continue;
        const float width = text->PreferredWidth();
        // The first live label is taken even at width 0; a later one must be strictly wider, so a
        // tie keeps the earlier.
        if (!widest || width > widestWidth) {
            widest = text;
            widestWidth = width;
        }
    }
    if (!widest) return;
    // Auto-size is on just long enough for ForceLayout to work out a size, then goes off so that
    // the shared size set below is a fixed one.
    widest->autoSize = true;
    widest->ForceLayout();
    const float size = widest->ResolvedFontSize();
    widest->autoSize = false;
    for (const engine::Ref<engine::Text>& ref : TextObjects)
        if (engine::Text* text = ref.Get()) text->SetFontSize(size);
}

}  // namespace framework
