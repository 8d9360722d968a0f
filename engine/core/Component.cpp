/*
 * Forwards a component's enabling and its frame tasks to the engine, whose lifecycle and scheduler
 * do the work.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Tasks are started under this component, so they are stopped before it is gone; without a current
// engine this is skipped.
Component::~Component() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Tasks().StopAll(*this);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    engine->Lifecycles().RefreshComponent(*this);
}

// Tests destroyed, not destroyRequested, so a component awaiting destruction can still count as
// active until OnDestroy has run.
bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && object->ActiveInHierarchy(); }

// A disabled component may still start tasks, since only the object's activity is checked.
TaskHandle Component::StartTask(FrameTask task) {
    if (!object->ActiveInHierarchy()) {
        Log::Error(fmt::format("Cannot start a frame task on \"{}\": the object is inactive. Activate it first.",
                               object->Name()));
        return {};
    }
    return engine->Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle) {
    engine->Tasks().Stop(handle);
}

void Component::StopAllTasks() {
    engine->Tasks().StopAll(*this);
}

bool Component::IsTaskRunning(TaskHandle handle) const {
    return engine->Tasks().IsRunning(handle);
}

}  // namespace engine
