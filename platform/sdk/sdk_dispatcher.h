#pragma once
// Where the simulated SDK's delayed work and events run. A real SDK has its own threads; the
// simulated one posts its work here, so the same SDK code reports either on the main thread
// when the game advances a ManualSdkDispatcher, or on a worker thread (native builds).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <chrono>
#include <thread>
#endif

namespace Kelvane {

class SdkDispatcher {
public:
    SdkDispatcher() = default;
    virtual ~SdkDispatcher() = default;
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    // Runs `work` once, no sooner than `delaySeconds` from now. Any thread.
    virtual void Post(double delaySeconds, std::function<void()> work) = 0;
};

// Runs due work when told: tests, the headless driver and the web build (no threads there),
// advanced by the game's unscaled frame time on the main thread. Post may come from any thread;
// Advance belongs to one thread at a time.
class ManualSdkDispatcher final : public SdkDispatcher {
public:
    void Post(double delaySeconds, std::function<void()> work) override;
    // Runs everything due by now + seconds, in due order (ties: post order), including work
    // posted by that work when it is due too; each piece runs with Now() at its due time.
    void Advance(double seconds);
    double Now() const;
    size_t Pending() const;
    // How long until the earliest work is due (0 when some is due now); infinity when none waits.
    double SecondsToNextDue() const;

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> work;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
};

#ifndef __EMSCRIPTEN__
// One worker thread with a timer queue (native): the SDK's events then really arrive off the
// main thread. The destructor stops the thread and drops work not yet due; work already running
// finishes first.
class WorkerThreadSdkDispatcher final : public SdkDispatcher {
public:
    WorkerThreadSdkDispatcher();
    ~WorkerThreadSdkDispatcher() override;

    void Post(double delaySeconds, std::function<void()> work) override;
    size_t Pending() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> work;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above is built
};
#endif

}  // namespace Kelvane
