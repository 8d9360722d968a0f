/*
 * Collects input as events between frames and turns each batch into the state a frame reads. The
 * queueing functions stamp an event and append it to pending; BeginFrame moves that batch into
 * events, clears what belongs to one frame and replays the batch through Derive. Keys are tracked
 * twice: queuedHeld follows events as they are queued, to filter repeated downs and stray ups,
 * while held follows them as frames consume them.
 */
#include "engine/input/InputState.h"

#include "engine/core/Clock.h"

namespace engine {

namespace {
InputState* currentState = nullptr;
}

InputState& InputState::Current() {
    static InputState standalone;
    return currentState ? *currentState : standalone;
}

void InputState::SetCurrent(InputState* state) { currentState = state; }

double InputState::Stamp(double time) const {
    if (time >= 0) return time;
    return clock ? clock->RealtimeExact() : 0;
}

void InputState::QueuePointer(PointerAction action, Vec2 position, PointerKind kind, double time) {
    InputEvent event;
    event.kind = InputEventKind::Pointer;
    event.time = Stamp(time);
    event.pointer = {action, position, kind};
    pending.push_back(std::move(event));
}

void InputState::QueuePointerDown(Vec2 position, PointerKind kind, double time) {
    QueuePointer(PointerAction::Down, position, kind, time);
}
void InputState::QueuePointerMove(Vec2 position, PointerKind kind, double time) {
    QueuePointer(PointerAction::Move, position, kind, time);
}
void InputState::QueuePointerUp(Vec2 position, PointerKind kind, double time) {
    QueuePointer(PointerAction::Up, position, kind, time);
}

void InputState::QueueKeyboard(KeyboardEvent keyboard, double time) {
    InputEvent event;
    event.kind = InputEventKind::Keyboard;
    event.time = Stamp(time);
    event.keyboard = std::move(keyboard);
    pending.push_back(std::move(event));
}

void InputState::QueueKeyPress(Key key) {
    // One stamp serves both edges. If the key is already down in the queue, the down is dropped
    // and the up still goes, which ends that hold.
    double now = Stamp(-1);
    QueueKeyDown(key, now);
    QueueKeyUp(key, now);
}

void InputState::QueueKeyDown(Key key, double time) {
    // Tests queuedHeld, since held changes only when a frame begins: down, down, up queued before
    // one frame gives one down and one up.
    if (queuedHeld.test(Index(key))) return;
    queuedHeld.set(Index(key));
    QueueKeyboard({false, key, {}, false}, time);
}

void InputState::QueueKeyUp(Key key, double time) {
    if (!queuedHeld.test(Index(key))) return;
    queuedHeld.reset(Index(key));
    InputEvent event;
    event.kind = InputEventKind::KeyUp;
    event.time = Stamp(time);
    event.keyboard = {false, key, {}, false};
    pending.push_back(std::move(event));
}

void InputState::QueueReleaseOfHeldKeys(double time) {
    for (std::size_t i = 0; i < queuedHeld.size(); ++i)
        if (queuedHeld.test(i)) QueueKeyUp(static_cast<Key>(i), time);
}

void InputState::QueueKeyRepeat(Key key, double time) { QueueKeyboard({false, key, {}, true}, time); }

void InputState::QueueText(std::string_view utf8, double time) {
    double stamp = Stamp(time);
    // Key::Return only fills the field: Derive looks at isText first, so text never marks Return
    // as down.
    for (std::string& character : SplitUtf8(utf8)) QueueKeyboard({true, Key::Return, std::move(character), false}, stamp);
}

void InputState::QueueWheel(float steps, double time) {
    InputEvent event;
    event.kind = InputEventKind::Wheel;
    event.time = Stamp(time);
    event.wheelSteps = steps;
    pending.push_back(std::move(event));
}

void InputState::BeginFrame() {
    // After the swap, clear drops the previous frame's events, so a span from Events() must not
    // outlive its frame. Events queued while a frame is being handled land in pending and wait for
    // the next one.
    events.swap(pending);
    pending.clear();
    ClearFrameState();
    for (const InputEvent& event : events) Derive(event);
}

void InputState::BeginFrameWithoutEvents() {
    events.clear();
    ClearFrameState();
}

// Leaves held, pointerHeld and pointerPosition alone, because they carry over from frame to frame.
void InputState::ClearFrameState() {
    wentDown.reset();
    keyboardEvents.clear();
    typedText.clear();
    samples.clear();
    pointerWentDown = false;
    pointerWentUp = false;
    wheel = 0;
}

void InputState::Derive(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::Pointer:
        samples.push_back(event.pointer);
        pointerPosition = event.pointer.position;
        if (event.pointer.action == PointerAction::Down) {
            pointerHeld = true;
            pointerWentDown = true;
        } else if (event.pointer.action == PointerAction::Up) {
            pointerHeld = false;
            pointerWentUp = true;
        }
        break;
    case InputEventKind::Keyboard:
        keyboardEvents.push_back(event.keyboard);
        if (event.keyboard.isText) {
            typedText += event.keyboard.text;
        } else if (!event.keyboard.repeat) {
            wentDown.set(Index(event.keyboard.key));
            held.set(Index(event.keyboard.key));
        }
        break;
    // wentDown stays set, so KeyHeld still reports a key tapped within the frame.
    case InputEventKind::KeyUp: held.reset(Index(event.keyboard.key)); break;
    case InputEventKind::Wheel: wheel += event.wheelSteps; break;
    }
}

std::vector<std::string> SplitUtf8(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte such
        // as 0xA9 matches no pattern and gives 0.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            out.emplace_back("\xEF\xBF\xBD");
            // Moves on by one byte only: C3 41 yields U+FFFD and then A.
            ++i;
            continue;
        }
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace engine
