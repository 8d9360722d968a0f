// Frame tasks: C++20 coroutines that the frame loop resumes once per frame. A task is started on a
// component (Component::StartTask), runs at once up to its first wait, and from then on is resumed
// by the TaskScheduler when its wait is over. Waits: Wait (game time), WaitRealtime, NextFrame,
// EndOfFrame, Until (tested once per frame), anything shared with an IsDone() query (a web request,
// a scene load), and another FrameTask (runs inside this one until it ends).
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct TaskState;

enum class WaitKind { NextFrame, GameTime, RealTime, EndOfFrame, Condition };

struct WaitCondition {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::int64_t afterFrame = 0;  // a NextFrame wait resumes on a later frame than this one
    std::function<bool()> condition;
};

class [[nodiscard]] FrameTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;

        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting another task runs it inside this one; this one resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept;
        void await_resume() noexcept {}
    };

    FrameTask() = default;
    FrameTask(FrameTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept;
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask();

    bool IsValid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle}; }

private:
    explicit FrameTask(Handle h) : handle(h) {}
    Handle handle;
};

// Shared by every frame of one running task: what its innermost frame waits for.
struct TaskState {
    std::uint64_t id = 0;
    FrameTask::Handle root;
    std::coroutine_handle<> leaf;  // the frame to resume: the innermost awaiting task
    WaitCondition wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

template <class Promise>
std::coroutine_handle<> FrameTask::NestedAwaiter::await_suspend(std::coroutine_handle<Promise> parent) noexcept {
    TaskState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) state->leaf = child;
    return child;
}

struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<FrameTask::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct Until {
    // A constructor, not an aggregate: for an aggregate, GCC 12 destroys the function made from a
    // lambda in the co_await expression twice when the lambda's captures do not fit in place.
    // GCC 12 also destroys a lambda temporary with captures that have destructors (a shared_ptr, a
    // string) twice inside co_await: give such a condition a name before awaiting it.
    Until(std::function<bool()> test) : condition(std::move(test)) {}

    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<FrameTask::promise_type> h);
    void await_resume() const noexcept {}
};

// co_await on a shared object with an IsDone() query waits until it reports done.
template <class T>
    requires requires(const T& t) {
        { t.IsDone() } -> std::convertible_to<bool>;
    }
Until operator co_await(std::shared_ptr<T> operation) {
    return Until{[operation] { return !operation || operation->IsDone(); }};
}

}  // namespace engine
