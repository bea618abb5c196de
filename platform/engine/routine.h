#pragma once
// Routines: C++20 coroutines that run on a component and pause at waits.
//
//   Routine Blink(Renderer& r) {
//       r.sceneObject().SetActive(false);
//       co_await WaitForSeconds{0.3f};        // game time
//       co_await WaitForSecondsUnscaled{1};   // real time, ignores the time scale
//       co_await NextFrame{};                 // resume on the next frame
//       co_await WaitUntil{[&] { return ready; }};
//       co_await otherHandle;                 // until another routine ends (or is stopped)
//       co_await SubSteps();                  // start a routine on the same component, wait for it
//   }
//
// A routine never resumes in the frame in which it paused.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "coro.h"

namespace Kelvane {

class Component;
class RoutineScheduler;

// Names one started routine; stays valid (and says "not running") after the routine ends.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool IsValid() const { return slot != UINT32_MAX; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class RoutineWait : uint8_t { None, Seconds, UnscaledSeconds, NextFrame, Condition, Routine };

class Routine;

class RoutinePromise {
public:
    Routine get_return_object();
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Filled by the scheduler when the routine starts.
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineHandle self;

    // What the routine is waiting for.
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    uint64_t pausedFrame = 0;
    RoutineHandle awaited;
    std::function<bool()> condition;
    std::exception_ptr error;
};

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = co::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes the coroutine over when the routine starts.
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await SomeRoutine(): start it on the awaiting routine's component and wait for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<RoutinePromise> awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

inline Routine RoutinePromise::get_return_object() {
    return Routine(co::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Awaitables. Each records its wait in the promise; the scheduler polls it once per frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsUnscaled {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(co::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

// co_await handle: until the named routine ends; no pause when it has already ended.
struct RoutineHandleAwaiter {
    RoutineHandle handle;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle handle) { return {handle}; }

}  // namespace Kelvane
