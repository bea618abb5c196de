#pragma once
// Routines: C++20 coroutines that run on a component and pause at waits.
//
//   Routine Cart::Ride(std::vector<Vec3> stops) {   // a member routine of a component
//       for (const Vec3& stop : stops) {
//           co_await WaitForSeconds{0.3f};        // game time
//           GetTransform().SetPosition(stop);
//       }
//       co_await WaitForSecondsUnscaled{1};       // real time, ignores the time scale
//       co_await NextFrame{};                     // resume on the next frame
//       co_await WaitUntil{[this] { return ready; }};
//       co_await otherHandle;                     // until another routine ends (or is stopped)
//       co_await Brake();                         // start a routine and wait for it
//   }
//
// A routine never resumes in the frame in which it paused.
//
// Whose routine it is. A routine runs on the component that starts it (StartRoutine) or, when
// it is started by `co_await`, on the component of the routine that awaits it. It stops when
// that component's object is deactivated or destroyed. A member routine of a component
// (`Routine Cart::Ride()`) also belongs to its own component, whose fields its frame reads:
// it stops when either component goes, so `co_await cart->Ride()` from a level controller
// ends the ride when the cart is destroyed or pooled (the controller then carries on), and
// when the controller goes. A free function whose first parameter is a component reference
// belongs to that component in the same way (the language hands the promise the same
// arguments). A lambda routine belongs to no component of its own; give it no component as
// its first parameter (clang 14 leaves the closure out of the promise's arguments and would
// count that parameter, g++ would not). A member routine of a component that is not active does not start (an error is
// logged; awaiting it does not pause). A routine started by `co_await` is part of the one
// that awaits it and stops with it, since it may point into that routine's frame.
//
// Lambda routines. A lambda's captures live in the closure object, not in the coroutine
// frame: the frame only keeps a pointer to the closure. So the lambda object must outlive
// every routine made from it (a named lambda in a scope that lasts, or a member), never a
// temporary (`StartRoutine([&] () -> Routine { ... }())` reads a destroyed closure at its
// first resume), and whatever it captures by reference (`[&]`) must outlive the routine too;
// never capture a temporary or a local of a scope that ends first. What a routine must own,
// pass as a parameter by value: parameters are copied into the frame.
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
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

// A component, seen as the first argument handed to a routine's promise. A pointer conversion
// rather than a base-class test: a lambda's closure type, handed over the same way, is still
// incomplete inside its own body (and g++ deduces a reference type there).
template <class T>
concept ComponentObject = (std::is_convertible_v<std::add_pointer_t<T>, const Component*>);

class RoutinePromise {
public:
    RoutinePromise() noexcept = default;
    // A member routine of a component: C++20 hands a member coroutine's promise the object
    // first (then the parameters), so the routine knows whose fields its frame reads.
    template <ComponentObject Self, class... Args>
    explicit RoutinePromise(Self& self, Args&... /*parameters*/) noexcept
        // Components are never created const: dropping a const member routine's const is sound.
        : belongsTo(const_cast<Component*>(static_cast<const Component*>(&self))) {}

    Routine get_return_object();
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // The component whose member routine this is (nullptr for lambdas and plain functions).
    Component* belongsTo = nullptr;

    // Filled by the scheduler when the routine starts.
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;  // the component it runs on
    RoutineHandle self;

    // What the routine is waiting for.
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    uint64_t pausedFrame = 0;
    RoutineHandle awaited;
    bool startedAwaited = false;  // `awaited` was started by this wait and is part of this routine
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

    // co_await SomeRoutine(): start it on the awaiting routine's component and wait for its end
    // (no pause when it ends, or cannot start, at once).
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
