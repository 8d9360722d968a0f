/*
 * Links a component to the engine around it: changes of its enabled flag go to the lifecycle, and
 * its frame tasks go to the scheduler with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() {
    // A component may outlive the last engine, where Current would assert.
    if (Engine* engine = Engine::CurrentOrNull()) engine->Tasks().StopAll(*this);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Engine::Current().Lifecycles().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && object->ActiveInHierarchy(); }

TaskHandle Component::StartTask(FrameTask task) {
    // The component's own enabled flag is not checked, so a disabled component on an active object
    // can still start tasks.
    if (!object->ActiveInHierarchy()) {
        Log::Error(fmt::format("Cannot start a frame task on \"{}\": the object is inactive. Activate it first.",
                               object->Name()));
        return {};
    }
    return Engine::Current().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle) { Engine::Current().Tasks().Stop(handle); }

void Component::StopAllTasks() { Engine::Current().Tasks().StopAll(*this); }

bool Component::IsTaskRunning(TaskHandle handle) const { return Engine::Current().Tasks().IsRunning(handle); }

}  // namespace engine
