#pragma once
// MulticastEvent: handlers called in subscription order.
// - Raising an event without handlers does nothing.
// - Removing a handler that is not subscribed does nothing; removal takes the last equal one.
// - A handler may add or remove handlers (itself included) while the event runs: the running
//   invocation keeps the immutable list it started with.
// Add and remove swap the list with a compare-and-exchange loop, so a static event stays
// consistent even when touched from more than one place; readers never lock.
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "delegate.h"

namespace Kelvane {

template <class... Args>
class MulticastEvent {
public:
    using Handler = Delegate<void(Args...)>;
    using HandlerList = std::vector<Handler>;
    using ListPtr = std::shared_ptr<const HandlerList>;

    MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    void Add(const Handler& handler) {
        Update([&](const HandlerList* current) -> std::optional<ListPtr> {
            auto next = current ? std::make_shared<HandlerList>(*current) : std::make_shared<HandlerList>();
            next->push_back(handler);
            return ListPtr(std::move(next));
        });
    }

    void Remove(const Handler& handler) {
        Update([&](const HandlerList* current) -> std::optional<ListPtr> {
            if (!current) return std::nullopt;
            auto it = std::find(current->rbegin(), current->rend(), handler);
            if (it == current->rend()) return std::nullopt;  // not subscribed: nothing to do
            if (current->size() == 1) return ListPtr();
            auto next = std::make_shared<HandlerList>(*current);
            next->erase(next->begin() + (current->rend() - it - 1));
            return ListPtr(std::move(next));
        });
    }

    MulticastEvent& operator+=(const Handler& handler) { Add(handler); return *this; }
    MulticastEvent& operator-=(const Handler& handler) { Remove(handler); return *this; }

    void Invoke(Args... args) const {
        const ListPtr list = Snapshot();
        if (!list) return;
        for (const Handler& h : *list) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return Snapshot() == nullptr; }
    size_t Count() const {
        auto list = Snapshot();
        return list ? list->size() : 0;
    }
    bool Contains(const Handler& handler) const {
        auto list = Snapshot();
        return list && std::find(list->begin(), list->end(), handler) != list->end();
    }
    void Clear() { std::atomic_store(&handlers_, ListPtr()); }

private:
    ListPtr Snapshot() const { return std::atomic_load(&handlers_); }

    // make(current) returns the replacement list, or nullopt to leave the list as it is.
    template <class Make>
    void Update(Make make) {
        ListPtr current = Snapshot();
        for (;;) {
            std::optional<ListPtr> next = make(current.get());
            if (!next) return;
            if (std::atomic_compare_exchange_weak(&handlers_, &current, *next)) return;
        }
    }

    ListPtr handlers_;
};

template <class... Args>
using StaticEvent = MulticastEvent<Args...>;

}  // namespace Kelvane
