#include "platform/sdk/sdk_dispatcher.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Kelvane {

namespace {

// The entry that runs next: the earliest due, the first posted among equals.
template <class Entries>
auto Earliest(Entries& entries) {
    return std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

}  // namespace

// ---- ManualSdkDispatcher ----

void ManualSdkDispatcher::Post(double delaySeconds, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    entries_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(work)});
}

void ManualSdkDispatcher::Advance(double seconds) {
    std::unique_lock lock(mutex_);
    const double target = now_ + std::max(0.0, seconds);
    for (;;) {
        auto next = Earliest(entries_);
        if (next == entries_.end() || next->due > target) break;
        now_ = std::max(now_, next->due);
        std::function<void()> work = std::move(next->work);
        entries_.erase(next);
        // Outside the lock: the work posts more and reads Now().
        lock.unlock();
        work();
        lock.lock();
    }
    now_ = target;
}

double ManualSdkDispatcher::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

size_t ManualSdkDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

double ManualSdkDispatcher::SecondsToNextDue() const {
    std::lock_guard lock(mutex_);
    const auto next = Earliest(entries_);
    return next == entries_.end() ? std::numeric_limits<double>::infinity() : std::max(0.0, next->due - now_);
}

// ---- WorkerThreadSdkDispatcher ----

#ifndef __EMSCRIPTEN__

WorkerThreadSdkDispatcher::WorkerThreadSdkDispatcher() : worker_([this] { Run(); }) {}

WorkerThreadSdkDispatcher::~WorkerThreadSdkDispatcher() {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(entries_);
    }
    wake_.notify_all();
    worker_.join();
    // `dropped` goes here, on the destroying thread, after the worker has stopped.
}

void WorkerThreadSdkDispatcher::Post(double delaySeconds, std::function<void()> work) {
    if (!work) return;
    const auto delay =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        entries_.push_back({Clock::now() + delay, nextOrder_++, std::move(work)});
    }
    wake_.notify_all();
}

size_t WorkerThreadSdkDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void WorkerThreadSdkDispatcher::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        auto next = Earliest(entries_);
        if (next == entries_.end()) {
            wake_.wait(lock);
            continue;
        }
        if (const Clock::time_point due = next->due; due > Clock::now()) {
            // A post or the destructor wakes it early; the loop then looks again. `due` is a
            // copy: a post may move the entries while this waits.
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> work = std::move(next->work);
        entries_.erase(next);
        lock.unlock();
        work();
        work = nullptr;  // what it holds goes before the lock is taken again
        lock.lock();
    }
}

#endif

}  // namespace Kelvane
