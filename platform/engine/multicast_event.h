#pragma once
// MulticastEvent: handlers called in subscription order.
// - Raising an event without handlers does nothing.
// - Removing a handler that is not subscribed does nothing; removal takes the last equal one.
// - A handler may add or remove handlers (itself included) while the event runs: the running
//   invocation keeps the immutable list it started with.
// Add and remove build the next list and swap it in with a compare-and-exchange loop, so a
// static event stays consistent even when touched from more than one place. A change costs one
// heap block at most (the list and its reference count together), and usually none: the list a
// change replaces is kept as a spare once no raise holds it, and the next change refills it when
// it has room (lists have room for a power of two of handlers). So pooled objects that subscribe
// and unsubscribe at every reuse settle at no allocation. A retry after losing the exchange to
// another thread builds the list again.
//
// Threads: events are changed and raised on the main thread, as everything of the game is (other
// threads reach the game only through the ads manager's main-thread queue). The compare-and-exchange
// keeps each list whole should two changes still race, but refilling a spare relies on that rule:
// whether a raise still holds a list is read from its reference count without ordering, so a raise
// on another thread could still be reading a list the check sees as free. The shared_ptr atomics
// are not lock-free on our toolchains (libstdc++ and libc++ guard them with a small pool of locks);
// no handler ever runs under one.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

#include "delegate.h"

namespace Kelvane {

namespace EventDetail {

// Hands out blocks with room for `tailBytes` more after the object asked for, and reports where
// that room starts: allocate_shared then puts a handler list's control block, the list and its
// handlers into one allocation. The copy kept in the control block only frees the block.
template <class T>
struct TailAllocator {
    using value_type = T;

    TailAllocator(size_t bytes, void** start) : tailBytes(bytes), tailStart(start) {}
    template <class U>
    TailAllocator(const TailAllocator<U>& other) : tailBytes(other.tailBytes), tailStart(other.tailStart) {}

    T* allocate(size_t n) {
        constexpr size_t kAlign = alignof(std::max_align_t);
        const size_t head = (n * sizeof(T) + kAlign - 1) / kAlign * kAlign;
        char* block = static_cast<char*>(::operator new(head + tailBytes));
        *tailStart = block + head;
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* p, size_t) noexcept { ::operator delete(p); }

    template <class U>
    bool operator==(const TailAllocator<U>&) const {
        return true;
    }

    size_t tailBytes;
    void** tailStart;
};

// An immutable array of handlers, shared by every raise that started while it was current.
template <class Handler>
class HandlerList {
    struct Key {};

public:
    static_assert(alignof(Handler) <= alignof(std::max_align_t));

    // The list of `count` handlers whose i-th is `at(i)`, with room for more.
    template <class At>
    static std::shared_ptr<HandlerList> Make(size_t count, At at) {
        size_t capacity = 4;
        while (capacity < count) capacity *= 2;
        void* tail = nullptr;
        const TailAllocator<HandlerList> allocator(capacity * sizeof(Handler), &tail);
        auto list = std::allocate_shared<HandlerList>(allocator, Key{});
        list->handlers_ = static_cast<Handler*>(tail);
        list->capacity_ = capacity;
        list->Refill(count, at);
        return list;
    }

    // Replaces the handlers; only for a list nobody else holds, with room for `count`.
    template <class At>
    void Refill(size_t count, At at) {
        std::destroy_n(handlers_, count_);
        count_ = 0;
        for (; count_ < count; ++count_) ::new (handlers_ + count_) Handler(at(count_));
    }

    explicit HandlerList(Key) {}
    ~HandlerList() { std::destroy_n(handlers_, count_); }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    const Handler* begin() const { return handlers_; }
    const Handler* end() const { return handlers_ + count_; }
    size_t size() const { return count_; }
    size_t capacity() const { return capacity_; }
    const Handler& operator[](size_t i) const { return handlers_[i]; }

private:
    Handler* handlers_ = nullptr;
    size_t count_ = 0;
    size_t capacity_ = 0;
};

}  // namespace EventDetail

template <class... Args>
class MulticastEvent {
public:
    using Handler = Delegate<void(Args...)>;
    using HandlerList = EventDetail::HandlerList<Handler>;
    using ListPtr = std::shared_ptr<const HandlerList>;

    MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    void Add(const Handler& handler) {
        Update([&](const HandlerList* current) -> std::optional<ListPtr> {
            const size_t count = current ? current->size() : 0;
            return Build(count + 1, [&](size_t i) -> const Handler& { return i < count ? (*current)[i] : handler; });
        });
    }

    void Remove(const Handler& handler) {
        Update([&](const HandlerList* current) -> std::optional<ListPtr> {
            if (!current) return std::nullopt;
            size_t found = current->size();
            while (found > 0 && !((*current)[found - 1] == handler)) --found;
            if (found == 0) return std::nullopt;  // not subscribed: nothing to do
            if (current->size() == 1) return EmptyList();
            const size_t removed = found - 1;
            return Build(current->size() - 1,
                         [&](size_t i) -> const Handler& { return (*current)[i < removed ? i : i + 1]; });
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

    bool Empty() const {
        const ListPtr list = Snapshot();
        return list == nullptr || list->size() == 0;
    }
    size_t Count() const {
        auto list = Snapshot();
        return list ? list->size() : 0;
    }
    bool Contains(const Handler& handler) const {
        auto list = Snapshot();
        if (!list) return false;
        for (const Handler& h : *list)
            if (h == handler) return true;
        return false;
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
            if (std::atomic_compare_exchange_weak(&handlers_, &current, *next)) {
                Retire(std::move(current));
                return;
            }
        }
    }

    // The next list: the spare refilled when it has room and nobody holds it, else a new one.
    template <class At>
    ListPtr Build(size_t count, At at) {
        std::shared_ptr<HandlerList> spare = std::atomic_exchange(&spare_, std::shared_ptr<HandlerList>());
        if (spare && spare.use_count() == 1 && spare->capacity() >= count) {
            spare->Refill(count, at);
            return spare;
        }
        return HandlerList::Make(count, at);
    }

    // What the last handler's removal leaves: the spare emptied, so that both lists keep their
    // room for the next subscribers (a pool refilling the board), or no list when there is none.
    ListPtr EmptyList() {
        std::shared_ptr<HandlerList> spare = std::atomic_exchange(&spare_, std::shared_ptr<HandlerList>());
        if (!spare || spare.use_count() != 1) return ListPtr();
        spare->Refill(0, [](size_t) -> const Handler& { std::abort(); });
        return spare;
    }

    // A list just swapped out can no longer be loaded by a raise: once the raises that loaded it
    // earlier are over (we hold the only reference), it is free to be refilled. Of it and the
    // current spare, the roomier one stays.
    void Retire(ListPtr old) {
        if (!old || old.use_count() != 1) return;
        std::shared_ptr<HandlerList> list = std::const_pointer_cast<HandlerList>(std::move(old));
        const std::shared_ptr<HandlerList> spare = std::atomic_load(&spare_);
        if (spare && spare->capacity() > list->capacity()) return;
        std::atomic_store(&spare_, std::move(list));
    }

    ListPtr handlers_;
    // Every list is made non-const (HandlerList::Make), so a spare may be refilled.
    std::shared_ptr<HandlerList> spare_;
};

template <class... Args>
using StaticEvent = MulticastEvent<Args...>;

}  // namespace Kelvane
