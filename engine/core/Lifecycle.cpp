/*
 * Drives components through create, enable, first frame, frame steps, disable and destroy, with
 * flags on each component that keep a step from running twice. Register enters a component in the
 * lists; Create runs at once, at the end of construction, or when a refresh finds its object
 * active. Destroy requests only set a flag and queue a handle, and FlushDestroyed carries them
 * out. Any step may run code that creates or destroys others, so the walks hold Ref handles and
 * look each one up again before use.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <functional>

namespace engine {

namespace {
// Parents come before their children, so the steps run from the top of the tree down.
void CollectSubtree(SceneObject& object, std::vector<Ref<SceneObject>>& into) {
    into.emplace_back(&object);
    for (SceneObject* child : object.Children()) CollectSubtree(*child, into);
}

// Gathered in full before any step runs, because a step may change the component and child lists
// that this loop walks.
std::vector<Ref<Component>> ComponentsOf(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Ref<Component>> list;
    for (const auto& ref : objects)
        if (SceneObject* object = ref.Get())
            for (const auto& component : object->Components()) list.emplace_back(component.get());
    return list;
}
}  // namespace

// A component on an inactive object is only listed here; RefreshComponent creates it once the
// object is active.
void Lifecycle::Register(Component& component) {
    components.emplace_back(&component);
    awaitingFirstFrame.emplace_back(&component);
    if (IsConstructing()) {
        pendingCreation.emplace_back(&component);
        return;
    }
    if (component.Object().ActiveInHierarchy()) Create(component);
}

void Lifecycle::EndConstruction() {
    // Scopes nest: closing an inner one takes the depth from 2 to 1 and returns, and only the
    // outermost creates the pending components. A call with no open scope does nothing.
    if (constructionDepth == 0 || --constructionDepth > 0) return;
    std::vector<Ref<Component>> pending;
    // Emptied first, since an OnCreate below may open a scope of its own and add to the pending
    // list while this loop runs.
    pending.swap(pendingCreation);
    for (const auto& ref : pending) {
        Component* component = ref.Get();
        if (component && !component->created && component->Object().ActiveInHierarchy()) Create(*component);
    }
}

void Lifecycle::Create(Component& component) {
    if (component.created) return;
    // Set before OnCreate, so that a refresh caused by that step does not create the component
    // again.
    component.created = true;
    Ref<Component> alive(&component);
    component.OnCreate();
    // OnCreate may have destroyed, disabled or already enabled the component. The handle is tested
    // first, because the other tests read the component itself.
    if (alive && component.enabled && !component.destroyRequested && component.Object().ActiveInHierarchy() &&
        !component.enableCalled) {
        component.enableCalled = true;
        component.OnEnable();
    }
}

// Pairs each OnDisable with an earlier OnEnable. The flag is cleared before the call, so a nested
// Disable returns at once.
void Lifecycle::Disable(Component& component) {
    if (!component.enableCalled) return;
    component.enableCalled = false;
    component.OnDisable();
}

// Compares the state the component should be in with the steps already run, and runs only the one
// that is lacking; calling it again without a change runs no enable or disable step.
void Lifecycle::RefreshComponent(Component& component) {
    bool objectActive = component.Object().ActiveInHierarchy();
    if (!component.created) {
        if (objectActive && !IsConstructing()) Create(component);
        return;
    }
    bool wantEnabled = objectActive && component.enabled && !component.destroyed;
    if (wantEnabled && !component.enableCalled) {
        component.enableCalled = true;
        component.OnEnable();
    } else if (!wantEnabled && component.enableCalled) {
        Disable(component);
    }
    // Deactivating the object ends its tasks; disabling only the component does not.
    if (!objectActive) Engine::Current().Tasks().StopAll(component);
}

void Lifecycle::Refresh(SceneObject& object) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    for (const auto& ref : ComponentsOf(subtree))
        if (Component* component = ref.Get()) RefreshComponent(*component);
}

std::vector<Component*> Lifecycle::LiveComponents() const {
    std::vector<Component*> live;
    live.reserve(components.size());
    for (const auto& ref : components)
        if (Component* component = ref.Get()) live.push_back(component);
    return live;
}

// Uses the same conditions as RunFirstFrameSteps, so that it reports only components which that
// pass would start.
bool Lifecycle::HasFirstFramesWaiting() const {
    for (const auto& ref : awaitingFirstFrame) {
        const Component* component = ref.Get();
        if (component && !component->started && component->created && !component->destroyRequested &&
            component->IsActiveAndEnabled())
            return true;
    }
    return false;
}

void Lifecycle::RunFirstFrameSteps() {
    // By index and handle: a first-frame step may create components (they wait for the next
    // frame, past the length taken here) or destroy others (their handles read as empty).
    const std::size_t count = awaitingFirstFrame.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = awaitingFirstFrame[i].Get();
        if (!component || component->started || !component->created || component->destroyRequested) continue;
        // Skipped but not dropped: the component stays in the list and gets its first frame once
        // it is active and enabled.
        if (!component->IsActiveAndEnabled()) continue;
        component->started = true;
        component->OnFirstFrame();
    }
    std::erase_if(awaitingFirstFrame, [](const Ref<Component>& ref) {
        const Component* component = ref.Get();
        return !component || component->started;
    });
}

void Lifecycle::RunStartedSteps(void (Component::*step)()) {
    // By index and handle, for the same reasons as the first-frame steps.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i].Get();
        if (component && component->started && !component->destroyRequested && component->IsActiveAndEnabled())
            (component->*step)();
    }
}

void Lifecycle::RunPhysicsSteps() { RunStartedSteps(&Component::OnPhysicsStep); }

void Lifecycle::RunFrameSteps() {
    RunStartedSteps(&Component::OnFrame);
    // Swept only after the walk, as erasing during it would shift the indexes and skip components.
    Compact();
}

void Lifecycle::RequestDestroy(SceneObject& object) {
    if (object.destroyRequested) return;
    object.destroyRequested = true;
    destroyQueue.emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    componentDestroyQueue.emplace_back(&component);
}

void Lifecycle::RunDestroySteps(SceneObject& object) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any step runs, so a step that asks to destroy one of
    // these objects queues nothing more.
    for (const auto& ref : subtree)
        if (SceneObject* each = ref.Get()) each->destroyRequested = true;
    for (const auto& ref : ComponentsOf(subtree)) {
        Component* component = ref.Get();
        if (!component) continue;
        Disable(*component);
        Engine::Current().Tasks().StopAll(*component);
        // OnDestroy is owed only to a component whose OnCreate ran, and runs once even if a step
        // leads back here.
        if (component->created && !component->destroyed) {
            component->destroyed = true;
            component->OnDestroy();
        }
    }
}

void Lifecycle::DestroyNow(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    RunDestroySteps(object);
    // A destroy step may already have freed the object, so it is looked up again. Detach hands
    // over ownership, and the reset frees it.
    if (SceneObject* still = alive.Get()) {
        std::unique_ptr<SceneObject> owned = still->Detach();
        owned.reset();
    }
}

void Lifecycle::FlushDestroyed() {
    // A destroy step may ask for more destruction; those go in the same flush, up to a bound that
    // only a component destroying and re-creating itself forever would reach.
    for (int round = 0; round < 16 && !(destroyQueue.empty() && componentDestroyQueue.empty()); ++round) {
        std::vector<Ref<Component>> componentQueue;
        // Requests made by the steps below land in the emptied queue and are handled in the next
        // round. What is left after 16 rounds stays queued for the next flush.
        componentQueue.swap(componentDestroyQueue);
        for (const auto& ref : componentQueue) {
            Component* component = ref.Get();
            if (!component) continue;
            Disable(*component);
            Engine::Current().Tasks().StopAll(*component);
            if (component->created && !component->destroyed) {
                component->destroyed = true;
                component->OnDestroy();
            }
            // Looked up again, because OnDestroy may have freed the component.
            if ((component = ref.Get())) component->Object().RemoveComponent(*component);
        }
        std::vector<Ref<SceneObject>> objectQueue;
        // Taken after the component steps, so objects that those steps asked to destroy go in this
        // same round.
        objectQueue.swap(destroyQueue);
        for (const auto& ref : objectQueue)
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
    }
}

void Lifecycle::Compact() { std::erase_if(components, [](const Ref<Component>& ref) { return !ref; }); }

}  // namespace engine
