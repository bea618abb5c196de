#include "platform/framework/ads/main_thread_queue.h"

#include <utility>

namespace Kelvane {

void MainThreadQueue::Push(Work work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    // Under a lock of its own, so that once SetWakeUp has replaced it no call is still under way.
    std::lock_guard lock(wakeUpMutex_);
    if (wakeUp_) wakeUp_();
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(wakeUpMutex_);
    wakeUp_ = std::move(wakeUp);
}

size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running_.swap(pending_);
    }
    // An exception from one callback must not lose the rest: they run on the next drain.
    size_t ran = 0;
    try {
        for (; ran < running_.size(); ++ran) {
            Work work = std::move(running_[ran]);
            work();
        }
    } catch (...) {
        std::vector<Work> rest(std::make_move_iterator(running_.begin() + std::ptrdiff_t(ran) + 1),
                               std::make_move_iterator(running_.end()));
        running_.clear();
        {
            std::lock_guard lock(mutex_);
            rest.insert(rest.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
            pending_.swap(rest);
        }
        throw;
    }
    running_.clear();
    return ran;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace Kelvane
