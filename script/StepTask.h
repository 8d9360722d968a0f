// A step of a script as a coroutine, so that a step that has to wait for the world (a service's
// answer, real time to pass) gives control back to whoever drives the script instead of blocking:
// the desktop sleeps until the step's wake-up time and resumes it, a browser page resumes it from a
// later frame callback. A step runs other steps with co_await and ends with co_return of its error
// text (empty on success). The StepRunner resumes the innermost step itself, one at a time, so that
// no resumption nests inside another and a long script needs no deeper stack than its deepest step.
#pragma once

#include <chrono>
#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace script {

using Clock = std::chrono::steady_clock;

class StepRunner;

class [[nodiscard]] StepTask {
public:
    struct promise_type {
        std::string result;
        StepRunner* runner = nullptr;
        StepTask get_return_object() { return StepTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(std::string value) { result = std::move(value); }
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    StepTask(StepTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    StepTask& operator=(StepTask&&) = delete;
    ~StepTask() {
        if (handle) handle.destroy();
    }

    // Awaited by another step: the runner runs this one next, then its caller again.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle caller) noexcept;
    std::string await_resume() { return std::move(handle.promise().result); }

private:
    friend class StepRunner;
    explicit StepTask(Handle handle) : handle(handle) {}
    Handle handle;
};

// Awaited by a step to go on no sooner than the time given. It goes on at once when that time has
// come and the runner's slice of work is not used up; otherwise the runner returns to its driver.
class Pause {
public:
    Pause(StepRunner& runner, Clock::time_point until) : runner(runner), until(until) {}
    bool await_ready() const noexcept;
    void await_suspend(StepTask::Handle step) noexcept;
    void await_resume() const noexcept {}

private:
    StepRunner& runner;
    Clock::time_point until;
};

class StepRunner {
public:
    void Start(StepTask task);
    // Runs the steps on until they end, pause for a later time, or the slice of work given is used
    // up; true when they have ended. No slice: until they end or pause.
    bool Resume(std::optional<Clock::duration> slice = std::nullopt);
    bool Running() const { return !stack.empty(); }
    // When the paused steps want to go on.
    Clock::time_point WakeAt() const { return wakeAt; }
    // The first step's error text, once it has ended.
    std::string Result() const;

private:
    friend class StepTask;
    friend class Pause;

    std::optional<StepTask> root;
    std::vector<StepTask::Handle> stack;  // the innermost step last
    Clock::time_point wakeAt{};
    Clock::time_point sliceEnd = Clock::time_point::max();
    bool paused = false;
};

}  // namespace script
