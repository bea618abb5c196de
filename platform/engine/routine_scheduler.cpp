/*
 * Drives coroutines through slots: Start takes over a frame and runs it to its first wait, an
 * awaitable's await_suspend records in the promise what to wait for, ResumeReady polls that record
 * and Resume continues the frame. Resume and Stop both end a routine through Finish, which frees
 * the slot and wakes or finishes its waiters. Code inside a routine can start or stop others, so
 * slots_ may grow during a resume, and an executing routine is marked for stopping rather than
 * destroyed.
 */
#include "routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "clock.h"
#include "component.h"
#include "debug_log.h"
#include "scene_object.h"

namespace Kelvane {

namespace co {
void ResumeOutOfLine(coroutine_handle<> handle) { handle.resume(); }
}  // namespace co

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.inUse && s.handle) s.handle.destroy();
}

// The last freed slot is reused first and keeps its generation. Growing slots_ can move the slots,
// so a Slot reference taken before this call may dangle.
uint32_t RoutineScheduler::AllocateSlot() {
    if (!freeSlots_.empty()) {
        const uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return uint32_t(slots_.size() - 1);
}

// The component's own enabled flag is not consulted: a disabled component on an active object
// passes.
bool RoutineScheduler::CanRunOn(const Component& component) {
    if (!component.destroyed_ && component.object_->ActiveInHierarchy()) return true;
    Debug::LogError("Routine couldn't be started because the object '" + component.object_->Name() + "' is inactive");
    return false;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // From here the frame belongs to this function, so a refused start has to destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    Component* belongsTo = handle.promise().belongsTo;
    if (!CanRunOn(owner) || (belongsTo && belongsTo != &owner && !CanRunOn(*belongsTo))) {
        handle.destroy();
        return {};
    }
    const uint32_t slot = AllocateSlot();
    Slot& s = slots_[slot];
    s.handle = handle;
    s.inUse = true;
    s.stopRequested = false;
    s.executing = false;
    RoutinePromise& p = handle.promise();
    p.scheduler = this;
    p.owner = &owner;
    p.self = {slot, s.generation};
    ++owner.runningRoutines_;
    // A routine with two components counts once on each, and Finish takes back both; StopAllOf
    // relies on these counts to end its scan early.
    if (belongsTo && belongsTo != &owner) ++belongsTo->runningRoutines_;
    ++running_;
    // Copied before Resume, which may finish the routine and destroy the promise that p refers to.
    const RoutineHandle self = p.self;
    Resume(slot);
    return self;
}

// Slot 3 at generation 0 gives handle {3, 0}; Finish raises the generation to 1, so that handle
// stays not running even when slot 3 holds a new routine.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.IsValid() && handle.slot < slots_.size() && slots_[handle.slot].inUse &&
           slots_[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.executing) {
        s.stopRequested = true;  // finished as soon as it pauses
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAllOf(const Component& component) {
    // An executing routine is only marked and keeps its count, so the scan then goes on to the
    // last slot.
    for (uint32_t i = 0; i < slots_.size() && component.runningRoutines_ > 0; ++i) {
        if (!slots_[i].inUse) continue;
        const RoutinePromise& p = slots_[i].handle.promise();
        if (p.owner == &component || p.belongsTo == &component) Stop({i, slots_[i].generation});
    }
}

bool RoutineScheduler::IsReady(const RoutinePromise& p) const {
    if (p.wait == RoutineWait::None) return true;  // woken by the end of an awaited routine
    // A wait of 0 seconds begun in frame 10 is thus ready in frame 11 at the earliest.
    if (clock_.FrameCount() <= p.pausedFrame) return false;
    // The small tolerance keeps sums of float frame times from missing a wait by one frame.
    constexpr double kTolerance = 1e-6;
    switch (p.wait) {
        // With until at 2.3 and the clock at 2.2999995, the sum is 2.3000005 and the wait ends in
        // this frame.
        case RoutineWait::Seconds: return clock_.TimePrecise() + kTolerance >= p.until;
        case RoutineWait::UnscaledSeconds: return clock_.UnscaledTimePrecise() + kTolerance >= p.until;
        case RoutineWait::NextFrame: return true;
        case RoutineWait::Condition: return !p.condition || p.condition();
        case RoutineWait::Routine: return !IsRunning(p.awaited);
        case RoutineWait::None: break;
    }
    return true;
}

RoutineScheduler::Outlook RoutineScheduler::Look() const {
    Outlook outlook;
    for (const Slot& s : slots_) {
        if (!s.inUse || s.stopRequested) continue;
        const RoutinePromise& p = s.handle.promise();
        switch (p.wait) {
            case RoutineWait::Seconds: outlook.gameDue = std::min(outlook.gameDue, p.until); break;
            case RoutineWait::UnscaledSeconds: outlook.unscaledDue = std::min(outlook.unscaledDue, p.until); break;
            // Woken by the routine it waits for, which is looked at in its own slot.
            case RoutineWait::Routine: break;
            case RoutineWait::NextFrame:
            case RoutineWait::Condition:
            case RoutineWait::None: outlook.everyFrame = true; break;
        }
    }
    return outlook;
}

void RoutineScheduler::ResumeReady() {
    // Routines woken during a pass (their awaited routine ended) continue in this frame.
    do {
        // If slot 0 awaits slot 2 and slot 2 ends in this pass, slot 0 has already been passed
        // over, so a second pass resumes it. Unless woken, routines that paused in this frame are
        // held back by pausedFrame.
        wokenDuringPass_ = false;
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            if (!s.inUse || s.executing || s.stopRequested) continue;
            if (IsReady(s.handle.promise())) Resume(i);
        }
    } while (wokenDuringPass_);
}

void RoutineScheduler::Resume(uint32_t slot) {
    Routine::Handle handle = slots_[slot].handle;
    RoutinePromise& p = handle.promise();
    p.wait = RoutineWait::None;
    p.condition = nullptr;
    p.startedAwaited = false;
    slots_[slot].executing = true;
    co::ResumeOutOfLine(handle);
    slots_[slot].executing = false;
    if (handle.done() || slots_[slot].stopRequested) Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Slot& s = slots_[slot];
    RoutinePromise& p = s.handle.promise();
    const RoutineHandle ended = p.self;
    // A routine this one started by awaiting it may point into this frame: it goes first.
    if (p.startedAwaited) {
        // Not woken (nor finished a second time) by that routine's end while it is finished here.
        const RoutineWait wait = std::exchange(p.wait, RoutineWait::None);
        // When A awaits B and B stops A, this call only marks B, so A is marked too and keeps its
        // frame. Once B pauses, Resume finishes B, and WakeWaitersOf then finishes A.
        Stop(p.awaited);
        if (IsRunning(p.awaited)) {
            // It is executing (it may be what stopped us) and still reads this frame: the frame
            // goes when it pauses or ends, which finishes its waiters marked here.
            p.wait = wait;
            s.stopRequested = true;
            return;
        }
        p.startedAwaited = false;
    }
    std::exception_ptr error = p.error;
    --p.owner->runningRoutines_;
    if (p.belongsTo && p.belongsTo != p.owner) --p.belongsTo->runningRoutines_;
    s.handle.destroy();
    s.handle = {};
    s.inUse = false;
    s.stopRequested = false;
    ++s.generation;
    freeSlots_.push_back(slot);
    --running_;
    // Comes after the generation change, so a waiter finished here sees the ended routine as not
    // running and does not stop it again.
    WakeWaitersOf(ended);
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::WakeWaitersOf(RoutineHandle ended) {
    // By index: finishing a waiter destroys its frame, whose destructors may start routines.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].inUse) continue;
        RoutinePromise& p = slots_[i].handle.promise();
        if (p.wait != RoutineWait::Routine || p.awaited != ended) continue;
        if (slots_[i].stopRequested) {
            Finish(i);  // stopped while the routine it awaited was executing
        } else {
            p.wait = RoutineWait::None;
            wokenDuringPass_ = true;
        }
    }
}

// ---- awaitables ----

namespace {
void Pause(RoutinePromise& p, RoutineWait wait) {
    p.wait = wait;
    p.pausedFrame = p.scheduler->GetClock().FrameCount();
}
}  // namespace

void WaitForSeconds::await_suspend(co::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    Pause(p, RoutineWait::Seconds);
    p.until = p.scheduler->GetClock().TimePrecise() + double(seconds);
}

void WaitForSecondsUnscaled::await_suspend(co::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    Pause(p, RoutineWait::UnscaledSeconds);
    p.until = p.scheduler->GetClock().UnscaledTimePrecise() + double(seconds);
}

void NextFrame::await_suspend(co::coroutine_handle<RoutinePromise> h) const {
    Pause(h.promise(), RoutineWait::NextFrame);
}

void WaitUntil::await_suspend(co::coroutine_handle<RoutinePromise> h) {
    RoutinePromise& p = h.promise();
    Pause(p, RoutineWait::Condition);
    // An empty condition does not skip the pause: await_ready returns false for it, and IsReady
    // lets it through on the next frame.
    p.condition = std::move(condition);
}

bool RoutineHandleAwaiter::await_suspend(co::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    if (!p.scheduler->IsRunning(handle)) return false;
    Pause(p, RoutineWait::Routine);
    p.awaited = handle;
    // Only watched: stopping this routine leaves the awaited one running.
    p.startedAwaited = false;
    return true;
}

bool Routine::await_suspend(co::coroutine_handle<RoutinePromise> awaiting) {
    RoutinePromise& p = awaiting.promise();
    // Started before Pause, so a child that ends in its first run finds no waiter to wake, and
    // returning false lets the awaiting routine continue at once. Using the same owner makes
    // StopAllOf reach both.
    const RoutineHandle child = p.scheduler->Start(*p.owner, std::move(*this));
    if (!p.scheduler->IsRunning(child)) return false;  // ended without pausing
    Pause(p, RoutineWait::Routine);
    p.awaited = child;
    p.startedAwaited = true;
    return true;
}

}  // namespace Kelvane
