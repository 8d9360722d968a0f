/*
 * Joins the engine to the page's canvas: it reports the canvas size, copies its pixels, asks for
 * text input and feeds browser events into InputState. The page measures y downwards from the top
 * and the engine upwards from the bottom, so positions are flipped with the canvas height wherever
 * they cross. Events wait on the page's side until PumpEvents drains them.
 */
#include "engine/platform/web/CanvasDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/platform/web/CanvasRenderer.h"
#include "engine/platform/web/WebImports.h"
#include "engine/ui/InputField.h"

#include <string>

namespace engine {

namespace {
// These numbers are shared with the page, which returns them from mindlab_next_event, so a change
// here needs the same change there. NONE must stay 0, as it ends the loop in PumpEvents.
enum EventKind {
    NONE = 0,
    POINTER_DOWN = 1,
    POINTER_MOVE = 2,
    POINTER_UP = 3,
    KEY_DOWN = 4,
    KEY_UP = 5,
    KEY_REPEAT = 6,
    TEXT = 7,
    WHEEL = 8,
    FOCUS_LOST = 9
};
}  // namespace

std::unique_ptr<Renderer> CanvasDisplay::MakeRenderer() { return std::make_unique<CanvasRenderer>(OutputSize()); }

Vec2 CanvasDisplay::OutputSize() {
    return {static_cast<float>(mindlab_canvas_width()), static_cast<float>(mindlab_canvas_height())};
}

bool CanvasDisplay::TakeExposed() {
    // A canvas given a new size is cleared by the browser: it must be drawn again.
    const Vec2 size = OutputSize();
    const bool changed = size.x != lastSize.x || size.y != lastSize.y;
    // Remembering the size makes each change count once: the next call returns false unless the
    // canvas has changed again.
    lastSize = size;
    return changed;
}

bool CanvasDisplay::Resize(int, int) {
    Log::Warning("Display: the page's canvas follows the browser window and keeps its size.");
    return false;
}

bool CanvasDisplay::Capture(PixelImage& image, std::string& error) {
    image.width = mindlab_canvas_width();
    image.height = mindlab_canvas_height();
    if (image.width <= 0 || image.height <= 0) {
        error = "the page's canvas has no pixels";
        return false;
    }
    // The buffer needs one element per pixel before the read, because mindlab_canvas_read is given
    // no size. Both factors are widened first so that the product is not computed in int.
    image.argb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    mindlab_canvas_read(image.argb.data());
    return true;
}

bool CanvasDisplay::HasKeyboard() const { return mindlab_has_keyboard() != 0; }

// The time limit is not used, as blocking the page's main thread would freeze the page.
bool CanvasDisplay::WaitForInput(std::optional<double>) { return mindlab_input_waiting() != 0; }

void CanvasDisplay::TextEntryChanged(const TextEntry* entry) {
    if (!entry) {
        mindlab_want_text_input(0, 0, 0, 0, 0, nullptr, 0, 0);
        return;
    }
    const Rect& area = entry->area;
    // The page wants the field's upper edge: on a canvas 600 high, a field at y 100 with height 40
    // gets top 600 - 140 = 460.
    const float top = OutputSize().y - (area.y + area.height);
    mindlab_want_text_input(1, area.x, top, area.width, area.height, entry->text.data(),
                            static_cast<int>(entry->text.size()), entry->allSelected ? 1 : 0);
}

void CanvasDisplay::PumpEvents(Engine& engine, InputState& input) {
    const double now = engine.Time().RealtimeExact();
    const float height = OutputSize().y;
    float numbers[5] = {};
    char text[64];
    // Each call fills numbers and text again for one event: 0 and 1 are the position, 2 its age, 3
    // the pointer kind or the wheel's amount, and 4 the length of the text.
    while (int kind = mindlab_next_event(numbers, text, sizeof text)) {
        const Vec2 position{numbers[0], height - numbers[1]};
        const double age = numbers[2] > 0 ? numbers[2] : 0.0;
        // Events get the time they happened, not the time they are read: at 10.0 with an age of
        // 0.25 that is 9.75. It never falls below 0.
        const double time = now > age ? now - age : 0.0;
        const PointerKind pointer = numbers[3] > 0.5f ? PointerKind::Touch : PointerKind::Mouse;
        const std::string_view name(text, static_cast<std::size_t>(numbers[4]));
        switch (kind) {
        case POINTER_DOWN: input.QueuePointerDown(position, pointer, time); break;
        case POINTER_MOVE: input.QueuePointerMove(position, pointer, time); break;
        case POINTER_UP: input.QueuePointerUp(position, pointer, time); break;
        case KEY_DOWN:
            // A name that KeyFromName does not know is dropped, here and in the two cases below.
            if (auto key = KeyFromName(name)) input.QueueKeyDown(*key, time);
            break;
        case KEY_REPEAT:
            if (auto key = KeyFromName(name)) input.QueueKeyRepeat(*key, time);
            break;
        case KEY_UP:
            if (auto key = KeyFromName(name)) input.QueueKeyUp(*key, time);
            break;
        case TEXT: input.QueueText(name, time); break;
        case WHEEL: input.QueueWheel(numbers[3], time); break;
        // A key let go while the page lacks focus sends it no key-up, so without this the key
        // would stay held.
        case FOCUS_LOST: input.QueueReleaseOfHeldKeys(time); break;
        default: break;
        }
    }
}

}  // namespace engine

// For the page, while it handles a tap: whether the tap (pixels, y down) lands on a text field.
// A browser raises the on-screen keyboard only for a text input focused while it handles the
// tap itself, before the engine's next frame has seen the tap.
extern "C" __attribute__((export_name("mindlab_text_field_at"))) int mindlab_text_field_at(float x, float y) {
    const engine::Vec2 screen{x, static_cast<float>(mindlab_canvas_height()) - y};
    // The cast gives null both for no target and for a target of another type, so either answers
    // 0.
    return dynamic_cast<engine::InputField*>(engine::InputRouter::FocusTargetAt(screen)) ? 1 : 0;
}
