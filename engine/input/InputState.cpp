#include "engine/input/InputState.h"

namespace engine {

namespace {
InputState* currentState = nullptr;
}

InputState& InputState::Current() {
    static InputState standalone;
    return currentState ? *currentState : standalone;
}

void InputState::SetCurrent(InputState* state) { currentState = state; }

void InputState::QueuePointerDown(Vec2 position, PointerKind kind) {
    pendingSamples.push_back({PointerAction::Down, position, kind});
}
void InputState::QueuePointerMove(Vec2 position, PointerKind kind) {
    pendingSamples.push_back({PointerAction::Move, position, kind});
}
void InputState::QueuePointerUp(Vec2 position, PointerKind kind) {
    pendingSamples.push_back({PointerAction::Up, position, kind});
}

void InputState::QueueKeyPress(Key key) {
    pressedPending.set(Index(key));
    pendingKeyboard.push_back({false, key, {}});
}

void InputState::QueueKeyDown(Key key) {
    if (!held.test(Index(key))) pendingKeyboard.push_back({false, key, {}});
    held.set(Index(key));
}

void InputState::QueueKeyUp(Key key) { held.reset(Index(key)); }

void InputState::QueueText(std::string_view utf8) {
    for (std::string& character : SplitUtf8(utf8)) pendingKeyboard.push_back({true, Key::Return, std::move(character)});
}

void InputState::QueueWheel(float steps) { pendingWheel += steps; }

void InputState::BeginFrame() {
    previous = current;
    // A tapped key is down for exactly this frame: it is released at the next one.
    current = held | pressedPending;
    pressedPending.reset();

    keyboardEvents.swap(pendingKeyboard);
    pendingKeyboard.clear();
    typedText.clear();
    for (const KeyboardEvent& event : keyboardEvents)
        if (event.isText) typedText += event.text;

    samples.swap(pendingSamples);
    pendingSamples.clear();
    pointerWasHeld = pointerHeld;
    for (const PointerSample& sample : samples) {
        pointerPosition = sample.position;
        if (sample.action == PointerAction::Down) pointerHeld = true;
        if (sample.action == PointerAction::Up) pointerHeld = false;
    }
    wheel = pendingWheel;
    pendingWheel = 0;
}

std::vector<std::string> SplitUtf8(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            out.emplace_back("\xEF\xBF\xBD");
            ++i;
            continue;
        }
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace engine
