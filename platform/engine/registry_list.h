#pragma once
// A list of the engine's enabled components of one kind (renderers, cameras). Joining and
// leaving take constant time; leaving never reorders the others; a walk visits the members in
// list order and allocates nothing. Each member embeds a RegistryLink naming itself. A link
// destroyed while listed leaves first, and a list destroyed first lets its members go, so
// neither side is ever left pointing at freed memory.
#include <cstddef>
#include <iterator>
#include <type_traits>

namespace Kelvane {

template <class T>
class RegistryList;

template <class T>
class RegistryLink {
public:
    explicit RegistryLink(T& owner) : owner_(&owner) {}
    ~RegistryLink() {
        if (list_) list_->Remove(*this);
    }
    RegistryLink(const RegistryLink&) = delete;
    RegistryLink& operator=(const RegistryLink&) = delete;

    bool Listed() const { return list_ != nullptr; }

private:
    friend class RegistryList<T>;

    T* owner_;
    RegistryLink* prev_ = nullptr;
    RegistryLink* next_ = nullptr;
    RegistryList<T>* list_ = nullptr;
};

template <class T>
class RegistryList {
public:
    RegistryList() = default;
    ~RegistryList() {
        while (head_) Remove(*head_);
    }
    RegistryList(const RegistryList&) = delete;
    RegistryList& operator=(const RegistryList&) = delete;

    // At the end; a member already listed (here or elsewhere) moves there.
    void PushBack(RegistryLink<T>& link) { InsertBefore(link, nullptr); }

    // After the last member that `link` does not go before, so equals keep their joining order.
    // Walks from the end: constant time when members join in order.
    template <class GoesBefore>
    void InsertOrdered(RegistryLink<T>& link, GoesBefore goesBefore) {
        if (link.list_) link.list_->Remove(link);
        RegistryLink<T>* before = nullptr;
        for (RegistryLink<T>* at = tail_; at && goesBefore(*link.owner_, *at->owner_); at = at->prev_) before = at;
        InsertBefore(link, before);
    }

    // Does nothing for a link that is not in this list.
    void Remove(RegistryLink<T>& link) {
        if (link.list_ != this) return;
        (link.prev_ ? link.prev_->next_ : head_) = link.next_;
        (link.next_ ? link.next_->prev_ : tail_) = link.prev_;
        link.prev_ = link.next_ = nullptr;
        link.list_ = nullptr;
        --size_;
    }

    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    template <class Ref>
    class Walk {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;

        Walk() = default;
        explicit Walk(const RegistryLink<T>* at) : at_(at) {}
        Ref operator*() const { return *at_->owner_; }
        pointer operator->() const { return at_->owner_; }
        Walk& operator++() {
            at_ = at_->next_;
            return *this;
        }
        Walk operator++(int) {
            Walk before = *this;
            at_ = at_->next_;
            return before;
        }
        friend bool operator==(const Walk&, const Walk&) = default;

    private:
        const RegistryLink<T>* at_ = nullptr;
    };

    Walk<T&> begin() { return Walk<T&>(head_); }
    Walk<T&> end() { return Walk<T&>(nullptr); }
    Walk<const T&> begin() const { return Walk<const T&>(head_); }
    Walk<const T&> end() const { return Walk<const T&>(nullptr); }

private:
    void InsertBefore(RegistryLink<T>& link, RegistryLink<T>* before) {
        if (link.list_) link.list_->Remove(link);
        RegistryLink<T>* after = before ? before->prev_ : tail_;
        link.prev_ = after;
        link.next_ = before;
        (after ? after->next_ : head_) = &link;
        (before ? before->prev_ : tail_) = &link;
        link.list_ = this;
        ++size_;
    }

    RegistryLink<T>* head_ = nullptr;
    RegistryLink<T>* tail_ = nullptr;
    size_t size_ = 0;
};

}  // namespace Kelvane
