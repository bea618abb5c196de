#pragma once
// SdkEvent: the events a phone SDK raises. Unlike the engine's MulticastEvent, these may be
// subscribed to, unsubscribed from and raised on any thread: an SDK reports on its own threads
// while the game subscribes on the main thread.
//
// A raise takes a snapshot of the handlers under the lock and calls them outside it, so a
// handler may subscribe or unsubscribe (itself included) without deadlocking; a handler
// unsubscribed while a raise on another thread already holds its snapshot may still be called
// once by that raise.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kelvane {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;  // 0 is never handed out

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    Token Subscribe(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        const Token token = ++lastToken_;
        entries_.push_back({token, std::make_shared<const Handler>(std::move(handler))});
        return token;
    }

    // An unknown token (0 included) does nothing.
    void Unsubscribe(Token token) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                entries_.erase(it);
                return;
            }
        }
    }

    size_t SubscriberCount() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    // Handlers are called in subscription order.
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<const Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot.reserve(entries_.size());
            for (const Entry& entry : entries_) snapshot.push_back(entry.handler);
        }
        for (const auto& handler : snapshot) (*handler)(args...);
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<const Handler> handler;  // shared with snapshots still running it
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
};

}  // namespace Kelvane
