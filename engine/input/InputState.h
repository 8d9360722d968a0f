// Pointer and keyboard state, read once per frame. Backends and scripts queue what happened since
// the last frame; BeginFrame (the frame's input phase) moves it into this frame's state, keeping
// the last frame's as previous, so "went down this frame" is a comparison of the two.
//
// Positions are screen pixels with y up (origin at the lower-left corner).
#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

#include <bitset>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class PointerAction { Down, Move, Up };
// A touch leaves the widgets it was over when it lifts; a mouse stays where it is.
enum class PointerKind { Mouse, Touch };

struct PointerSample {
    PointerAction action = PointerAction::Move;
    Vec2 position;
    PointerKind kind = PointerKind::Touch;
};

// One keyboard happening of this frame, in the order typed: a key going down, or text.
struct KeyboardEvent {
    bool isText = false;
    Key key = Key::Return;
    std::string text;  // one UTF-8 character when isText
};

class InputState {
public:
    // The state that the current display feeds (a standalone one when there is no display).
    static InputState& Current();
    static void SetCurrent(InputState* state);

    // Queued for the next frame. Injected pointers act as a touch.
    void QueuePointerDown(Vec2 position, PointerKind kind = PointerKind::Touch);
    void QueuePointerMove(Vec2 position, PointerKind kind = PointerKind::Touch);
    void QueuePointerUp(Vec2 position, PointerKind kind = PointerKind::Touch);
    // The key goes down in the next frame and up in the one after (a tap of the key).
    void QueueKeyPress(Key key);
    // Held keys, for backends that see both edges.
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // A held key repeating: the focused widget gets it again (Backspace held down), but it does
    // not count as going down.
    void QueueKeyRepeat(Key key) { pendingKeyboard.push_back({false, key, {}}); }
    // Typed text, delivered as one keystroke per character (UTF-8).
    void QueueText(std::string_view utf8);
    void QueueWheel(float steps);

    void BeginFrame();

    bool KeyWentDown(Key key) const { return current.test(Index(key)) && !previous.test(Index(key)); }
    bool KeyHeld(Key key) const { return current.test(Index(key)); }
    // The Return key or the keypad Enter key went down this frame.
    bool ReturnWentDown() const { return KeyWentDown(Key::Return) || KeyWentDown(Key::KeypadEnter); }
    std::span<const KeyboardEvent> KeyboardEvents() const { return keyboardEvents; }
    const std::string& TypedText() const { return typedText; }

    std::span<const PointerSample> PointerSamples() const { return samples; }
    Vec2 PointerPosition() const { return pointerPosition; }
    bool PointerHeld() const { return pointerHeld; }
    bool PointerWentDown() const { return pointerHeld && !pointerWasHeld; }
    bool PointerWentUp() const { return !pointerHeld && pointerWasHeld; }
    float WheelSteps() const { return wheel; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

    KeySet current;
    KeySet previous;
    KeySet held;            // keys down as the backend sees them
    KeySet pressedPending;  // taps queued for the next frame
    std::vector<KeyboardEvent> pendingKeyboard;
    std::vector<KeyboardEvent> keyboardEvents;
    std::string typedText;
    std::vector<PointerSample> pendingSamples;
    std::vector<PointerSample> samples;
    Vec2 pointerPosition;
    bool pointerHeld = false;
    bool pointerWasHeld = false;
    float pendingWheel = 0;
    float wheel = 0;
};

// Splits UTF-8 text into its characters (invalid bytes become U+FFFD, so a bad byte cannot swallow
// what follows).
std::vector<std::string> SplitUtf8(std::string_view text);

}  // namespace engine
