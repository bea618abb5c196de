#pragma once
// Keeps every running routine and resumes those whose wait has elapsed, once per frame.
// Slots are reused (a free list), so a steady state of waiting routines allocates nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "routine.h"

namespace Kelvane {

class Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine on `owner` to its first wait. The handle says "not running" once it
    // has ended, which may already be the case on return. A routine whose component (its
    // owner, or the component of a member routine) is inactive or destroyed does not start:
    // an error is logged and the handle is empty.
    RoutineHandle Start(Component& owner, Routine routine);
    // Also stops the routine it started by `co_await` and is waiting for, and so on down. While
    // that routine is executing (it stopped its waiters itself), the frames it may point into are
    // kept, and their routines end (without resuming) when it pauses or ends.
    void Stop(RoutineHandle handle);
    // Every routine running on `component` or belonging to it (its member routines).
    void StopAllOf(const Component& component);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return running_; }

    // What the running routines wait for, so that a front end may sleep through timed waits.
    struct Outlook {
        bool everyFrame = false;                                   // one runs or checks its condition at every frame
        double gameDue = std::numeric_limits<double>::infinity();  // earliest game-time wait's end
        double unscaledDue = std::numeric_limits<double>::infinity();  // earliest real-time wait's end
    };
    Outlook Look() const;

    // Resumes every routine whose wait is over (frame step 5).
    void ResumeReady();

    const Clock& GetClock() const { return clock_; }

private:
    struct Slot {
        Routine::Handle handle;
        uint32_t generation = 0;
        bool inUse = false;
        bool stopRequested = false;
        bool executing = false;
    };

    static bool CanRunOn(const Component& component);
    bool IsReady(const RoutinePromise& p) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void WakeWaitersOf(RoutineHandle ended);
    uint32_t AllocateSlot();

    const Clock& clock_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t running_ = 0;
    bool wokenDuringPass_ = false;
};

}  // namespace Kelvane
