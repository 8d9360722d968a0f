// Runs the lifecycle steps of components in a fixed order and keeps the list of every live
// component, in creation order, that the frame phases walk, and the shorter list of those still
// waiting for their first frame. The lists are kept from frame to frame: a walk goes by index up to
// the length it started with, so components made during a step wait for the next pass, and dead
// handles are swept out after the frame steps. Objects built by a scene builder or an object
// template are finished as a whole before their components are created, so that fields set after
// AddComponent are in place when OnCreate runs.
#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
public:
    void Register(Component& component);

    // While a construction scope is open, new components wait for its end to be created.
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();
    bool IsConstructing() const { return constructionDepth > 0; }

    // The object's active-in-hierarchy state may have changed: run create, enable or disable.
    void Refresh(SceneObject& object);
    void RefreshComponent(Component& component);

    void RunFirstFrameSteps();
    void RunPhysicsSteps();
    void RunFrameSteps();

    // Destruction requested during a frame happens at its end.
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void FlushDestroyed();
    // Destroys at once (scene unloads): disable and destroy steps, then the object is freed.
    void DestroyNow(SceneObject& object);

    std::vector<Component*> LiveComponents() const;
    // Whether an active component waits for its first frame (the next frame must come soon).
    bool HasFirstFramesWaiting() const;

private:
    std::vector<Ref<Component>> components;
    std::vector<Ref<Component>> awaitingFirstFrame;
    std::vector<Ref<Component>> pendingCreation;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    int constructionDepth = 0;

    void Create(Component& component);
    void Disable(Component& component);
    void RunDestroySteps(SceneObject& object);
    void Compact();
    void RunStartedSteps(void (Component::*step)());
};

// Opens a construction scope for as long as it lives.
class ConstructionScope {
public:
    explicit ConstructionScope(Lifecycle& lifecycle) : lifecycle(lifecycle) { lifecycle.BeginConstruction(); }
    ~ConstructionScope() { lifecycle.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Lifecycle& lifecycle;
};

}  // namespace engine
