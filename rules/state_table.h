#pragma once
// The boards a search has seen, each with the swipe that first reached it: open addressing over
// one flat array of words, the key in its low bits and the swipe in the two bits above, so that
// a board costs eight bytes plus the free room and tens of millions of them fit where a
// node-based map would hold a few.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/board_model.h"
#include "rules/swipe_direction.h"

namespace Kelvane::Dunmoor {

class StateTable {
public:
    StateTable();

    size_t Size() const { return size_; }
    // The memory the table holds now, in bytes.
    size_t Bytes() const { return entries_.capacity() * sizeof(uint64_t); }
    bool Contains(BoardKey key) const { return entries_[SlotOf(key)] != kFree; }
    // Adds `key` with the swipe that reached it and answers true; answers false, changing
    // nothing, when the board is there already.
    bool Insert(BoardKey key, SwipeDirection reachedBy);
    // Starts loading the memory Insert(key) will probe: a search that prefetches the boards of
    // all its swipes first waits for one memory access instead of one per swipe.
    void Prefetch(BoardKey key) const { __builtin_prefetch(&entries_[BoardKeyHash{}(key)&mask_]); }
    // The swipe stored with `key`, which must be in the table.
    SwipeDirection ReachedBy(BoardKey key) const;

private:
    static constexpr uint64_t kKeyMask = (uint64_t(1) << BoardKey::kBits) - 1;
    // No entry has every bit set: the key's bit for the hole's own cell is always clear.
    static constexpr uint64_t kFree = ~uint64_t(0);

    size_t SlotOf(BoardKey key) const;
    void Grow();

    std::vector<uint64_t> entries_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

}  // namespace Kelvane::Dunmoor
