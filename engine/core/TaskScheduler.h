// Owns every running frame task and resumes each when its wait is over. Tasks belong to a
// component: they stop when it is destroyed or its object is deactivated, or through their handle.
#pragma once

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class Component;
struct FrameDue;

struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : clock(clock) {}
    ~TaskScheduler();

    // Runs the task up to its first wait, then keeps it until it ends or is stopped.
    TaskHandle Start(Component& owner, FrameTask task);
    void Stop(TaskHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(TaskHandle handle) const;
    std::size_t RunningCount() const;

    // When the running tasks need the next frame: now for a frame, end-of-frame or condition wait,
    // at the real time a wait ends, or not at all for a game-time wait while time stands still.
    void AddDue(FrameDue& due) const;

    // Frame phases: ordinary waits, then the end-of-frame waits.
    void ResumeFrameTasks();
    void ResumeEndOfFrameTasks();

private:
    struct Entry {
        std::unique_ptr<TaskState> state;
        Ref<Component> owner;
        HandleId ownerId;
    };

    const Clock& clock;
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;

    bool IsDue(const TaskState& state, bool endOfFrame) const;
    void Resume(TaskState& state);
    void Destroy(Entry& entry);
    void ResumeDue(bool endOfFrame);
    void RemoveFinished();
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
};

}  // namespace engine
