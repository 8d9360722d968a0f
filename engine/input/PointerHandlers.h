// What a component implements to receive pointer and keyboard events. The router sends each event
// to the first component on the hit object, or on its nearest ancestor, that implements its
// interface (so a press on a label inside a button reaches the button).
#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/InputState.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;       // screen pixels, y up
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event of this press
    bool dragging = false;
    PointerKind kind = PointerKind::Touch;
    SceneObject* hit = nullptr;  // the raycast target under the pointer (may be null)
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A click: the press and the release were over the same handler.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A drag starts once the pointer has moved DRAG_THRESHOLD pixels from where it went down.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(float steps) = 0;
};

// A widget that takes keyboard focus when it is pressed (an input field). A press anywhere else
// takes the focus away.
class FocusHandler {
public:
    virtual ~FocusHandler() = default;
    virtual void OnFocusGained() = 0;
    virtual void OnFocusLost() = 0;
};

// The widget with keyboard focus gets the frame's keystrokes in the order they were typed.
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    virtual void OnKeyboard(const KeyboardEvent& event) = 0;
    virtual void OnKeyboardFrameEnd() {}
};

}  // namespace engine
