/*
 * Keeps the steps under way as a stack of coroutine handles: awaiting a step pushes it, Resume
 * runs the top one and pops it once it has ended, and a Pause that is not ready makes Resume
 * return to its driver.
 */
#include "script/StepTask.h"

namespace script {

void StepTask::await_suspend(Handle caller) noexcept {
    StepRunner* runner = caller.promise().runner;
    handle.promise().runner = runner;
    runner->stack.push_back(handle);
}

bool Pause::await_ready() const noexcept {
    const Clock::time_point now = Clock::now();
    return until <= now && now < runner.sliceEnd;
}

void Pause::await_suspend(StepTask::Handle) noexcept {
    runner.paused = true;
    runner.wakeAt = until;
}

void StepRunner::Start(StepTask task) {
    stack.clear();
    root.emplace(std::move(task));
    root->handle.promise().runner = this;
    stack.push_back(root->handle);
    wakeAt = Clock::now();
}

bool StepRunner::Resume(std::optional<Clock::duration> slice) {
    sliceEnd = slice ? Clock::now() + *slice : Clock::time_point::max();
    while (!stack.empty()) {
        StepTask::Handle step = stack.back();
        // Cleared before each resumption, so that a step suspended by awaiting another leaves it
        // false and the loop goes on with the new top step.
        paused = false;
        step.resume();
        // A step that ended hands back to its caller, whose co_await takes the result.
        if (step.done()) stack.pop_back();
        else if (paused) return false;
    }
    return true;
}

std::string StepRunner::Result() const {
    if (!root || !root->handle.done()) return {};
    return root->handle.promise().result;
}

}  // namespace script
