/*
 * Passes control between the nested coroutines of a frame task and records what the innermost one
 * waits for. Each wait stores its own handle as the leaf and its condition in the TaskState that
 * the nested tasks share, then stays suspended until that leaf is resumed. When a nested task
 * ends, its parent becomes the leaf again and runs on at once.
 */
#include "engine/core/FrameTask.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {

// Returning a handle resumes it directly, without a deeper call stack. Without a continuation this
// was the outermost coroutine: the task is marked finished, and the no-op handle returns control
// to whoever resumed it.
std::coroutine_handle<> FrameTask::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

void FrameTask::promise_type::unhandled_exception() {
#if defined(__cpp_exceptions)
    try {
        // Rethrowing is the way to reach the exception's type here; the coroutine calls this from
        // inside its own catch handler.
        throw;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("A frame task stopped on an exception: {}", error.what()));
    } catch (...) {
        Log::Error("A frame task stopped on an unknown exception");
    }
#endif
    // The state is shared, so a failure in a nested task asks the whole task to stop.
    if (state) state->stopRequested = true;
}

FrameTask& FrameTask::operator=(FrameTask&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

FrameTask::~FrameTask() {
    if (handle) handle.destroy();
}

namespace {
TaskState* StateOf(std::coroutine_handle<FrameTask::promise_type> h) { return h.promise().state; }

// Without a state nothing is recorded, and the coroutine just stays suspended.
void Set(std::coroutine_handle<FrameTask::promise_type> h, WaitCondition wait) {
    if (TaskState* state = StateOf(h)) {
        state->leaf = h;
        state->wait = std::move(wait);
    }
}
}  // namespace

void Wait::await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const {
    // The deadline is absolute: a wait of 0.5 begun at game time 12 ends at 12.5.
    Set(h, {WaitKind::GameTime, Engine::Current().Time().TimeExact() + seconds, 0, {}});
}

void WaitRealtime::await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const {
    Set(h, {WaitKind::RealTime, Engine::Current().Time().RealtimeExact() + seconds, 0, {}});
}

void NextFrame::await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const {
    Set(h, {WaitKind::NextFrame, 0, Engine::Current().Time().FrameCount(), {}});
}

void EndOfFrame::await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const {
    Set(h, {WaitKind::EndOfFrame, 0, Engine::Current().Time().FrameCount(), {}});
}

void Until::await_suspend(std::coroutine_handle<FrameTask::promise_type> h) {
    Set(h, {WaitKind::Condition, 0, Engine::Current().Time().FrameCount(), std::move(condition)});
}

}  // namespace engine
