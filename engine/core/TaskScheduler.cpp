/*
 * Keeps each started coroutine in an entry with its owner and drives it in two passes a frame, one
 * for ordinary waits and one for end-of-frame waits. Start runs a task up to its first wait; each
 * pass then resumes the tasks whose wait is over and stops those whose owner is gone or inactive.
 * Stopping only empties an entry's state, and RemoveFinished erases the empty entries afterwards,
 * because tasks may start or stop others while they run. Code that outlives a resume therefore
 * finds entries by id, not by pointer.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed frame times are not exact in binary (1/60 s); without a little slack a 0.1 s wait at
// 60 frames a second would need a seventh frame on some counts and six on others.
constexpr double TIME_TOLERANCE = 1e-6;
}  // namespace

TaskScheduler::~TaskScheduler() { StopEverything(); }

// The entry is stored before the first resume, so the task can already be found and stopped while
// it runs. An invalid task gives the empty handle, id 0, which no task has because ids count from
// 1.
TaskHandle TaskScheduler::Start(Component& owner, FrameTask task) {
    if (!task.IsValid()) return {};
    auto state = std::make_unique<TaskState>();
    state->id = nextId++;
    state->root = task.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // The state sits on the heap, so this pointer survives if the running task starts others and
    // the entries vector reallocates.
    TaskState* raw = state.get();
    entries.push_back({std::move(state), Ref<Component>(&owner), owner.Id()});
    Resume(*raw);
    // The id is copied out first, since RemoveFinished may free the state. The handle of a task
    // that ended at once is non-zero, but IsRunning returns false for it.
    TaskHandle handle{raw->id};
    if (raw->finished || raw->stopRequested) RemoveFinished();
    return handle;
}

void TaskScheduler::Resume(TaskState& state) {
    state.running = true;
    state.leaf.resume();
    state.running = false;
}

void TaskScheduler::Destroy(Entry& entry) {
    if (!entry.state) return;
    if (entry.state->running) {
        // The task is on the stack right now (it stopped itself): free it once it suspends.
        entry.state->stopRequested = true;
        return;
    }
    if (entry.state->root) entry.state->root.destroy();
    entry.state.reset();
}

void TaskScheduler::Stop(TaskHandle handle) {
    if (Entry* entry = Find(handle.id)) Destroy(*entry);
}

// Emptied entries stay in the vector until the next RemoveFinished.
void TaskScheduler::StopAll(const Component& owner) {
    for (Entry& entry : entries)
        if (entry.ownerId == owner.Id()) Destroy(entry);
}

void TaskScheduler::StopEverything() {
    for (Entry& entry : entries) Destroy(entry);
    RemoveFinished();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && entry->state && !entry->state->finished && !entry->state->stopRequested;
}

std::size_t TaskScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.state && !e.state->finished && !e.state->stopRequested;
    }));
}

bool TaskScheduler::IsDue(const TaskState& state, bool endOfFrame) const {
    const WaitCondition& wait = state.wait;
    // An end-of-frame wait with afterFrame 10 is due at the end of frame 10 itself, while a
    // next-frame wait with the same value needs frame 11.
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame && wait.afterFrame <= clock.FrameCount();
    switch (wait.kind) {
        case WaitKind::NextFrame: return clock.FrameCount() > wait.afterFrame;
        case WaitKind::GameTime: return clock.TimeExact() + TIME_TOLERANCE >= wait.until;
        case WaitKind::RealTime: return clock.RealtimeExact() + TIME_TOLERANCE >= wait.until;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Condition:
            // The condition is not evaluated before a new frame has begun; an empty one acts as a
            // next-frame wait.
            return clock.FrameCount() > wait.afterFrame && (!wait.condition || wait.condition());
    }
    return false;
}

void TaskScheduler::AddDue(FrameDue& due) const {
    // Keeps the earliest wake time of all waits, including one already in due.
    auto wakeAt = [&due](double realtime) { due.at = due.at ? std::min(*due.at, realtime) : realtime; };
    for (const Entry& entry : entries) {
        if (!entry.state || entry.state->finished || entry.state->stopRequested) continue;
        const WaitCondition& wait = entry.state->wait;
        switch (wait.kind) {
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            case WaitKind::Condition: due.now = true; break;
            case WaitKind::RealTime: wakeAt(wait.until); break;
            case WaitKind::GameTime:
                // Game time moves only with real time times the scale: at scale 0 it never ends
                // by itself, and something else (input, a real-time wait) has to change the scale.
                if (clock.TimeScale() > 0)
                    wakeAt(clock.RealtimeExact() + std::max(0.0, wait.until - clock.TimeExact()) / clock.TimeScale());
                break;
        }
    }
}

void TaskScheduler::ResumeDue(bool endOfFrame) {
    // Walk the ids that exist now: tasks started while resuming wait for the next pass.
    std::vector<std::uint64_t> ids;
    ids.reserve(entries.size());
    for (const Entry& entry : entries)
        if (entry.state) ids.push_back(entry.state->id);
    for (std::uint64_t id : ids) {
        // An earlier task in this loop may have stopped this one or moved the entries, so each id
        // is looked up afresh.
        Entry* entry = Find(id);
        if (!entry || !entry->state || entry->state->finished || entry->state->stopRequested) continue;
        Component* owner = entry->owner.Get();
        // Deactivation ends a task for good, even one that is not yet due; reactivating the object
        // does not bring it back.
        if (!owner || !owner->Object().ActiveInHierarchy()) {
            Destroy(*entry);
            continue;
        }
        if (IsDue(*entry->state, endOfFrame)) Resume(*entry->state);
    }
    RemoveFinished();
}

void TaskScheduler::ResumeFrameTasks() { ResumeDue(false); }

void TaskScheduler::ResumeEndOfFrameTasks() { ResumeDue(true); }

void TaskScheduler::RemoveFinished() {
    for (Entry& entry : entries) {
        // A running task is skipped because its coroutine frame is still executing; this can
        // happen when a task calls Start and the new task ends at once.
        if (entry.state && !entry.state->running && (entry.state->finished || entry.state->stopRequested)) {
            entry.state->stopRequested = false;
            entry.state->running = false;
            if (entry.state->root) entry.state->root.destroy();
            entry.state.reset();
        }
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.state; });
}

TaskScheduler::Entry* TaskScheduler::Find(std::uint64_t id) {
    for (Entry& entry : entries)
        if (entry.state && entry.state->id == id) return &entry;
    return nullptr;
}

const TaskScheduler::Entry* TaskScheduler::Find(std::uint64_t id) const {
    for (const Entry& entry : entries)
        if (entry.state && entry.state->id == id) return &entry;
    return nullptr;
}

}  // namespace engine
