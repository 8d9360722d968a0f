/*
 * Turns a frame's input events into calls on the handlers of scene objects. A raycast finds the
 * topmost object under the pointer, and the nearest handler of each kind is then searched from
 * there up through its parents. A press fixes the targets for release, click and drag, and later
 * moves and the release go to those targets wherever the pointer is. Targets, hover chain and
 * focus are held as Refs and checked before use, since a handler may destroy or disable widgets
 * between events. Keyboard events go to the focused component.
 */
#include "engine/input/InputRouter.h"

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {
// A plain pointer without ownership: whoever sets a router must clear or replace it before that
// router is freed.
InputRouter* currentRouter = nullptr;

// Returns the component rather than the handler interface, so that callers can keep it in a Ref.
// The search starts at the object itself, so an inner widget wins over the one around it.
template <class Handler>
Component* FindHandler(SceneObject* start) {
    for (SceneObject* at = start; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled() && !component->IsBeingDestroyed())
                return component.get();
        }
    }
    return nullptr;
}

// Gives null if the target was freed, disabled or deactivated since it was stored, so a stored
// target simply stops receiving events.
template <class Handler>
Handler* As(const Ref<Component>& ref) {
    Component* component = ref.Get();
    if (!component || !component->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<Handler*>(component);
}

// Searches depth first, children before the object itself and the last sibling first, so that what
// lies on top is hit first. Checking ActiveSelf is enough on the way down, because an inactive
// parent has already ended the walk.
SceneObject* HitInObject(SceneObject& object, Vec2 screen) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return nullptr;
    bool blocks = true;
    bool masked = false;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        // A group that does not block raycasts hides its whole subtree from the pointer, not just
        // its own graphic.
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group && !group->blocksRaycasts) blocks = false;
        if (dynamic_cast<RectMask*>(component.get())) masked = true;
    }
    if (!blocks) return nullptr;
    // Outside the mask's rectangle the children cannot be hit, but the object's own graphics are
    // still tested below.
    if (!masked || object.Transform().ContainsWorldPoint(screen)) {
        for (std::size_t i = object.ChildCount(); i-- > 0;)
            if (SceneObject* hit = HitInObject(*object.Child(i), screen)) return hit;
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->Enabled() && graphic->RaycastTarget() && graphic->HitTest(screen)) return &object;
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> ChainOf(SceneObject* object) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* at = object; at; at = at->Parent()) chain.emplace_back(at);
    return chain;
}
}  // namespace

InputRouter* InputRouter::Current() { return currentRouter; }
void InputRouter::SetCurrent(InputRouter* router) { currentRouter = router; }

SceneObject* InputRouter::Raycast(Vec2 screen) {
    std::vector<Canvas*> canvases = Canvas::SortedRootCanvases();
    // Walks the sorted canvases from last to first, and the first hit ends the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (SceneObject* hit = HitInObject((*it)->Object(), screen)) return hit;
    return nullptr;
}

// A hit on a descendant counts too, such as a label on top of its button; a hit on anything else
// means the centre is covered.
bool InputRouter::ReachesAtCentre(const SceneObject& object) {
    const SceneObject* top = Raycast(object.Transform().WorldRect().Center());
    return top && (top == &object || top->IsDescendantOf(object));
}

PointerEventData InputRouter::MakeData(const PointerSample& sample, SceneObject* hit) const {
    PointerEventData data;
    data.position = sample.position;
    data.pressPosition = pressPosition;
    // Relative to the previous pointer event, so lastPosition must not be updated before this
    // runs.
    data.delta = sample.position - lastPosition;
    data.dragging = dragging;
    data.kind = sample.kind;
    data.hit = hit;
    return data;
}

void InputRouter::Process(const InputState& input) {
    keysTaken = false;
    for (const InputEvent& event : input.Events()) {
        switch (event.kind) {
        case InputEventKind::Pointer: OnPointer(event.pointer); break;
        case InputEventKind::Wheel: OnWheel(event.wheelSteps); break;
        case InputEventKind::Keyboard:
            // Focus is looked up for each event, so a press earlier in the same frame already
            // decides who gets the keys after it.
            if (auto* keyboard = As<KeyboardHandler>(focused)) {
                keysTaken = true;
                keyboard->OnKeyboard(event.keyboard);
            }
            break;
        case InputEventKind::KeyUp: break;
        }
    }
    // Runs once per Process call, even in a frame without keyboard events.
    if (auto* keyboard = As<KeyboardHandler>(focused)) keyboard->OnKeyboardFrameEnd();
}

void InputRouter::OnPointer(const PointerSample& sample) {
    switch (sample.action) {
    case PointerAction::Down: OnDown(sample); break;
    case PointerAction::Move: OnMove(sample); break;
    case PointerAction::Up: OnUp(sample); break;
    }
    // Set after the handler so that it could still measure the delta from the old position.
    lastPosition = sample.position;
}

void InputRouter::OnWheel(float steps) {
    if (steps == 0) return;
    // A wheel event brings only its steps, so it goes to whatever lies under the last known
    // pointer position.
    if (Component* handler = FindHandler<ScrollHandler>(Raycast(lastPosition)))
        dynamic_cast<ScrollHandler*>(handler)->OnScroll(steps);
}

// Compares the old and new chains from the hit object up to its root and notifies only the
// difference. Going from Canvas/A/X to Canvas/B, X and then A get the exit, B gets the enter, and
// Canvas gets neither because it is in both. Exits run from the inside out, enters from the
// outside in.
void InputRouter::UpdateHover(SceneObject* hit, const PointerEventData& data) {
    std::vector<Ref<SceneObject>> chain = ChainOf(hit);
    auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    // The old chain is copied and the members updated before any handler is called, so handlers
    // already see the new hover state.
    std::vector<Ref<SceneObject>> previous = hoverChain;
    hoverChain = chain;
    hovered = hit;
    for (const Ref<SceneObject>& left : previous) {
        SceneObject* object = left.Get();
        if (!object || contains(chain, left)) continue;
        for (const auto& component : object->Components())
            if (auto* handler = dynamic_cast<PointerExitHandler*>(component.get()); handler && component->IsActiveAndEnabled())
                handler->OnPointerExit(data);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject* object = it->Get();
        if (!object || contains(previous, *it)) continue;
        for (const auto& component : object->Components())
            if (auto* handler = dynamic_cast<PointerEnterHandler*>(component.get()); handler && component->IsActiveAndEnabled())
                handler->OnPointerEnter(data);
    }
}

// An unusable widget gives null; the search does not go on to a focusable parent.
Component* InputRouter::FocusTargetAt(Vec2 screen) {
    Component* component = FindHandler<FocusHandler>(Raycast(screen));
    if (auto* selectable = dynamic_cast<Selectable*>(component); selectable && !selectable->IsInteractable())
        return nullptr;
    return component;
}

void InputRouter::OnDown(const PointerSample& sample) {
    SceneObject* hit = Raycast(sample.position);
    // Set before MakeData, so a press has a delta of zero.
    lastPosition = sample.position;
    pressPosition = sample.position;
    PointerEventData data = MakeData(sample, hit);
    UpdateHover(hit, data);
    pressed = true;
    dragging = false;
    Component* focusable = FindHandler<FocusHandler>(hit);
    // A press where nothing takes focus passes null and so clears the current focus.
    if (focusable != focused.Get()) SetFocus(focusable);
    // Each kind is searched separately, so the targets may differ: for a button in a scrolling
    // list, the click can belong to the button and the drag to the list.
    downTarget = FindHandler<PointerDownHandler>(hit);
    upTarget = FindHandler<PointerUpHandler>(hit);
    clickTarget = FindHandler<PointerClickHandler>(hit);
    dragTarget = FindHandler<DragHandler>(hit);
    if (auto* handler = As<PointerDownHandler>(downTarget)) handler->OnPointerDown(data);
}

void InputRouter::OnMove(const PointerSample& sample) {
    SceneObject* hit = Raycast(sample.position);
    PointerEventData data = MakeData(sample, hit);
    UpdateHover(hit, data);
    if (!pressed) return;
    // Measured from the press position, not the last one, so many small moves add up to a drag.
    // Once started, it stays a drag even if the pointer returns.
    if (!dragging && Distance(sample.position, pressPosition) >= DRAG_THRESHOLD) {
        dragging = true;
        // The data was built before the drag began, so its flag has to be set by hand. This same
        // move then sends OnBeginDrag followed by OnDrag.
        data.dragging = true;
        if (auto* handler = As<DragHandler>(dragTarget)) handler->OnBeginDrag(data);
        CancelClickForDrag(data);
    }
    if (dragging)
        if (auto* handler = As<DragHandler>(dragTarget)) handler->OnDrag(data);
}

// A drag taken by another widget (a list scrolling under a button) cancels the button's click and
// releases its press at once. The widget that takes the drag keeps its press: it gets the whole
// drag and its release (a card, a slider).
void InputRouter::CancelClickForDrag(const PointerEventData& data) {
    Component* taker = dragTarget.Get();
    if (!taker || !clickTarget.Get() || clickTarget.Get() == taker) return;
    clickTarget.Reset();
    // The drag's taker also waits for the release, so its target is kept and OnUp delivers it.
    if (upTarget.Get() == taker) return;
    if (auto* handler = As<PointerUpHandler>(upTarget)) handler->OnPointerUp(data);
    // Cleared so that OnUp does not send a second release.
    upTarget.Reset();
}

void InputRouter::OnUp(const PointerSample& sample) {
    if (!pressed) return;
    // A release away from the last position is first played as a move, so the drag gets its final
    // position, and a quick swipe without moves in between can still become a drag.
    if (sample.position != lastPosition) {
        OnMove({PointerAction::Move, sample.position, sample.kind});
        lastPosition = sample.position;
    }
    SceneObject* hit = Raycast(sample.position);
    PointerEventData data = MakeData(sample, hit);
    // The order is release, end of drag, then click. The targets stay set until all three are
    // done.
    pressed = false;
    if (auto* handler = As<PointerUpHandler>(upTarget)) handler->OnPointerUp(data);
    if (dragging)
        if (auto* handler = As<DragHandler>(dragTarget)) handler->OnEndDrag(data);
    // A press that never became a drag is a tap on what it pressed, even when that widget moved
    // away under a still finger (a card sliding in); after a drag the release must be over it.
    Component* clicked = clickTarget.Get();
    if (clicked && (!dragging || FindHandler<PointerClickHandler>(hit) == clicked))
        if (auto* handler = As<PointerClickHandler>(clickTarget)) handler->OnPointerClick(data);
    dragging = false;
    downTarget.Reset();
    upTarget.Reset();
    clickTarget.Reset();
    dragTarget.Reset();
    // A lifted finger points at nothing, so everything under it gets its exit; a mouse keeps
    // hovering.
    if (sample.kind == PointerKind::Touch) UpdateHover(nullptr, data);
}

void InputRouter::SetFocus(Component* component) {
    if (component && !dynamic_cast<FocusHandler*>(component)) component = nullptr;
    // A widget that cannot be used cannot take the focus either.
    if (auto* selectable = dynamic_cast<Selectable*>(component); selectable && !selectable->IsInteractable())
        component = nullptr;
    if (component == focused.Get()) return;
    Component* previous = focused.Get();
    // Assigned before the callbacks, so a handler that asks for the focus during OnFocusLost
    // already sees the new holder.
    focused = component;
    if (previous)
        if (auto* handler = dynamic_cast<FocusHandler*>(previous)) handler->OnFocusLost();
    // The cast cannot give null here, because components without a FocusHandler were turned into
    // null at the top.
    if (component) dynamic_cast<FocusHandler*>(component)->OnFocusGained();
}

}  // namespace engine
