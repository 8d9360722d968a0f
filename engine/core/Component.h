// Behaviour attached to a scene object. The engine calls the lifecycle steps in this order:
// OnCreate (the first time the object is active in the hierarchy), OnEnable, OnFirstFrame (before
// the component's first OnPhysicsStep or OnFrame), then every frame OnPhysicsStep (zero or more
// fixed steps) and OnFrame; OnDisable when the component or its object stops being active;
// OnDestroy once, before it is freed at the end of the frame in which it was destroyed.
#pragma once

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

class DrawSignature;
class Engine;
class SceneObject;

class Component : public Tracked {
public:
    ~Component() override;

    SceneObject& Object() const { return *object; }
    // The engine that runs this component: the one its object was made in.
    Engine& GetEngine() const { return *engine; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return destroyRequested; }

    // Starts a frame task owned by this component: it runs now up to its first wait.
    TaskHandle StartTask(FrameTask task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    // What the component puts into the picture, for the display to tell whether a frame changed:
    // a component that draws adds every input of its drawing. Others add nothing.
    virtual void AddDrawState(DrawSignature&) const {}
    // Whether it paints its object's whole rectangle in opaque colour, hiding what lies behind.
    virtual bool PaintsOpaqueRectangle() const { return false; }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* object = nullptr;
    Engine* engine = nullptr;
    bool enabled = true;
    bool created = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool destroyRequested = false;
    bool destroyed = false;  // OnDestroy ran
};

}  // namespace engine
