// Routes the frame's input events, in the order they happened, to widgets: pointer events and
// wheel steps to the widget under the pointer, keystrokes to the focused one. A pointer
// event goes to the top-most raycast target under the pointer: canvases by sorting order (highest
// first), then in reverse drawing order, so what is drawn last is hit first. Hidden objects,
// disabled graphics and subtrees of a canvas group that does not block raycasts take none.
//
// A press remembers its down, up, click and drag handlers; the release goes to the up handler, and
// a click follows when the press never became a drag, or when the release is over the click
// handler the press found. A drag that another widget takes (a list scrolling under a button)
// cancels the click and releases that press; the widget that takes the drag keeps its press and
// gets the drag and the release. A touch leaves (pointer exit) the widgets it was over when it lifts.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerHandlers.h"

#include <vector>

namespace engine {

class Component;

class InputRouter {
public:
    static constexpr float DRAG_THRESHOLD = 5.0f;  // pixels before a press becomes a drag

    // The router that the current display runs, or null.
    static InputRouter* Current();
    static void SetCurrent(InputRouter* router);

    // The top-most raycast target at a screen point, or null.
    static SceneObject* Raycast(Vec2 screen);
    // Whether a tap at the object's centre would reach it: it, or a child of it, is the top-most
    // raycast target there. A key that stands for a button asks this, so that a dialog or an
    // overlay over the button also stops its key.
    static bool ReachesAtCentre(const SceneObject& object);
    // The widget that a press at the screen point would give the keyboard focus, or null.
    static Component* FocusTargetAt(Vec2 screen);

    void Process(const InputState& input);

    // Keyboard focus: the component must also be a FocusHandler. Null clears the focus.
    void SetFocus(Component* component);
    Component* Focused() const { return focused.Get(); }
    // A focused widget took keys in this frame: the Return that ends a text field's editing is
    // the field's, and no key shortcut presses a button with it as well.
    bool KeysTakenThisFrame() const { return keysTaken; }
    // Whether the device has a keyboard (a desktop window): text fields then take the focus
    // when their panel opens.
    bool HasKeyboard() const { return keyboardDevice; }
    void SetKeyboardDevice(bool value) { keyboardDevice = value; }
    SceneObject* Hovered() const { return hovered.Get(); }
    bool IsPressed() const { return pressed; }

private:
    Ref<SceneObject> hovered;
    std::vector<Ref<SceneObject>> hoverChain;
    bool pressed = false;
    bool keyboardDevice = false;
    bool keysTaken = false;
    bool dragging = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    Ref<Component> downTarget;
    Ref<Component> upTarget;
    Ref<Component> clickTarget;
    Ref<Component> dragTarget;
    Ref<Component> focused;

    void OnPointer(const PointerSample& sample);
    void OnWheel(float steps);
    void CancelClickForDrag(const PointerEventData& data);
    void OnDown(const PointerSample& sample);
    void OnMove(const PointerSample& sample);
    void OnUp(const PointerSample& sample);
    void UpdateHover(SceneObject* hit, const PointerEventData& data);
    PointerEventData MakeData(const PointerSample& sample, SceneObject* hit) const;
};

}  // namespace engine
