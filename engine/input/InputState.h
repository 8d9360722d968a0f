// Input as a queue of timestamped events. Backends and scripts queue what happens between frames;
// BeginFrame (the frame's input phase) takes the queue as this frame's events, in the order they
// happened, so a press and its release inside one frame are both there. The router hands them to
// widgets one by one. The per-frame state ("went down this frame", "held") is derived from the
// events, never the only record: a key tapped down and up between two frames still went down.
//
// Positions are screen pixels with y up (origin at the lower-left corner). Time stamps are seconds
// on the engine's real-time clock.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

#include <bitset>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Clock;

enum class PointerAction { Down, Move, Up };
// A touch leaves the widgets it was over when it lifts; a mouse stays where it is.
enum class PointerKind { Mouse, Touch };

struct PointerSample {
    PointerAction action = PointerAction::Move;
    Vec2 position;
    PointerKind kind = PointerKind::Touch;
};

// One keyboard happening that the focused widget gets: a key going down (or repeating), or text.
struct KeyboardEvent {
    bool isText = false;
    Key key = Key::Return;
    std::string text;  // one UTF-8 character when isText
    bool repeat = false;
};

enum class InputEventKind { Pointer, Keyboard, KeyUp, Wheel };

struct InputEvent {
    InputEventKind kind = InputEventKind::Pointer;
    double time = 0;
    PointerSample pointer;    // Pointer
    KeyboardEvent keyboard;   // Keyboard, and the key of KeyUp
    float wheelSteps = 0;     // Wheel
};

class InputState {
public:
    // The state that the current display feeds (a standalone one when there is no display).
    static InputState& Current();
    static void SetCurrent(InputState* state);

    // Events queued without a time stamp are stamped with this clock's real time (0 without one).
    void SetClock(const Clock* source) { clock = source; }

    // Queued for the next frame. Injected pointers act as a touch.
    void QueuePointerDown(Vec2 position, PointerKind kind = PointerKind::Touch, double time = -1);
    void QueuePointerMove(Vec2 position, PointerKind kind = PointerKind::Touch, double time = -1);
    void QueuePointerUp(Vec2 position, PointerKind kind = PointerKind::Touch, double time = -1);
    // A tap of the key: it goes down and up again, both in the next frame.
    void QueueKeyPress(Key key);
    // Held keys, for backends that see both edges. A key already down does not go down again.
    void QueueKeyDown(Key key, double time = -1);
    void QueueKeyUp(Key key, double time = -1);
    // Every key still down goes up: the window lost the keyboard, and will not report their release.
    void QueueReleaseOfHeldKeys(double time = -1);
    // A held key repeating: the focused widget gets it again (Backspace held down), but it does
    // not count as going down.
    void QueueKeyRepeat(Key key, double time = -1);
    // Typed text, delivered as one keystroke per character (UTF-8).
    void QueueText(std::string_view utf8, double time = -1);
    void QueueWheel(float steps, double time = -1);

    // Starts a frame: the queued events become this frame's, and its state is derived from them.
    void BeginFrame();
    // A frame that takes none of the queue: what is queued waits for the next BeginFrame.
    void BeginFrameWithoutEvents();

    // This frame's events in the order they happened.
    std::span<const InputEvent> Events() const { return events; }

    // A down event of the key came this frame (a repeat does not count).
    bool KeyWentDown(Key key) const { return wentDown.test(Index(key)); }
    // Down at the end of the frame, or went down during it (a tap inside one frame counts).
    bool KeyHeld(Key key) const { return held.test(Index(key)) || wentDown.test(Index(key)); }
    // The Return key or the keypad Enter key went down this frame.
    bool ReturnWentDown() const { return KeyWentDown(Key::Return) || KeyWentDown(Key::KeypadEnter); }
    std::span<const KeyboardEvent> KeyboardEvents() const { return keyboardEvents; }
    const std::string& TypedText() const { return typedText; }

    std::span<const PointerSample> PointerSamples() const { return samples; }
    Vec2 PointerPosition() const { return pointerPosition; }
    // Down at the end of the frame.
    bool PointerHeld() const { return pointerHeld; }
    // A press (or release) came this frame, even when its release (or press) came too.
    bool PointerWentDown() const { return pointerWentDown; }
    bool PointerWentUp() const { return pointerWentUp; }
    float WheelSteps() const { return wheel; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

    const Clock* clock = nullptr;
    std::vector<InputEvent> pending;
    std::vector<InputEvent> events;
    KeySet queuedHeld;  // keys down as the queue has them so far
    KeySet held;
    KeySet wentDown;
    std::vector<KeyboardEvent> keyboardEvents;
    std::string typedText;
    std::vector<PointerSample> samples;
    Vec2 pointerPosition;
    bool pointerHeld = false;
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    float wheel = 0;

    double Stamp(double time) const;
    void QueuePointer(PointerAction action, Vec2 position, PointerKind kind, double time);
    void QueueKeyboard(KeyboardEvent event, double time);
    void ClearFrameState();
    void Derive(const InputEvent& event);
};

// Splits UTF-8 text into its characters (invalid bytes become U+FFFD, so a bad byte cannot swallow
// what follows).
std::vector<std::string> SplitUtf8(std::string_view text);

}  // namespace engine
