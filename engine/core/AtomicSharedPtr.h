// A shared_ptr that threads may load, store and compare-and-swap at once: std::atomic<shared_ptr>
// where the standard library has it, and otherwise (libc++ for the browser build) the same
// operations under a small spin lock.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace engine {

#if defined(__cpp_lib_atomic_shared_ptr)

template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;

#else

template <class T>
class AtomicSharedPtr {
public:
    AtomicSharedPtr() = default;
    explicit AtomicSharedPtr(std::shared_ptr<T> value) : value(std::move(value)) {}
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const {
        Guard guard(lock);
        return value;
    }
    void store(std::shared_ptr<T> next) {
        std::shared_ptr<T> old;
        {
            Guard guard(lock);
            old = std::exchange(value, std::move(next));
        }
    }
    // As std::atomic's: on failure expected becomes the current value.
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        std::shared_ptr<T> old;
        Guard guard(lock);
        if (value == expected) {
            old = std::exchange(value, std::move(desired));
            return true;
        }
        expected = value;
        return false;
    }

private:
    class Guard {
    public:
        explicit Guard(std::atomic_flag& flag) : flag(flag) {
            while (flag.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~Guard() { flag.clear(std::memory_order_release); }

    private:
        std::atomic_flag& flag;
    };

    mutable std::atomic_flag lock;
    std::shared_ptr<T> value;
};

#endif

}  // namespace engine
