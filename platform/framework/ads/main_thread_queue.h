#pragma once
// Work handed to the engine's main thread from any thread. Push may be called from any
// thread at any time; Drain runs on the main thread and calls what was pushed, in push
// order, outside the lock (a callback may push again: that waits for the next Drain).
// This is the one place in the game where threads meet, hence the one mutex.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Kelvane {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    void Push(Work work);
    // Runs everything pushed before the call; returns how many ran.
    size_t Drain();
    size_t Pending() const;
    // Called after every Push, on the pushing thread: a front end that sleeps while nothing
    // moves wakes its loop here. Any thread; once an empty function is set, no call is under way.
    void SetWakeUp(std::function<void()> wakeUp);

private:
    mutable std::mutex mutex_;
    std::vector<Work> pending_;
    std::mutex wakeUpMutex_;
    std::function<void()> wakeUp_;  // guarded by wakeUpMutex_
    std::vector<Work> running_;     // main thread only: reused between drains
};

}  // namespace Kelvane
