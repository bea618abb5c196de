#pragma once
// Keeps every running routine and resumes those whose wait has elapsed, once per frame.
// Slots are reused (a free list), so a steady state of waiting routines allocates nothing.
#include <cstdint>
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

    // Runs the routine to its first wait. The handle says "not running" once it has ended,
    // which may already be the case on return.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return running_; }

    // Resumes every routine whose wait is over (frame step 4).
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
