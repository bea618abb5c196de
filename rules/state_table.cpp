/*
 * Linear probing over a power-of-two array: inserts and lookups both go through SlotOf, which
 * gives the key's own slot or the free one where it would go.
 */
#include "rules/state_table.h"

#include <stdexcept>
#include <utility>

namespace Kelvane::Dunmoor {

namespace {

// A power of two, as the mask needs; 4096 slots take 2048 boards before Grow doubles them.
constexpr size_t kInitialCapacity = size_t(1) << 12;

}  // namespace

StateTable::StateTable() : entries_(kInitialCapacity, kFree), mask_(kInitialCapacity - 1) {}

size_t StateTable::SlotOf(BoardKey key) const {
    // The probe wraps from the last slot to 0 and ends because Insert keeps slots free.
    size_t slot = BoardKeyHash{}(key)&mask_;
    while (entries_[slot] != kFree && (entries_[slot] & kKeyMask) != key.bits) slot = (slot + 1) & mask_;
    return slot;
}

bool StateTable::Insert(BoardKey key, SwipeDirection reachedBy) {
    // At most half full, so that a probe ends after a step or two.
    if (2 * (size_ + 1) > entries_.size()) Grow();
    uint64_t& entry = entries_[SlotOf(key)];
    if (entry != kFree) return false;
    entry = key.bits | uint64_t(reachedBy) << BoardKey::kBits;
    ++size_;
    return true;
}

SwipeDirection StateTable::ReachedBy(BoardKey key) const {
    const uint64_t entry = entries_[SlotOf(key)];
    if (entry == kFree) throw std::logic_error("StateTable: the board was never seen");
    return SwipeDirection(entry >> BoardKey::kBits);
}

void StateTable::Grow() {
    const std::vector<uint64_t> old = std::exchange(entries_, std::vector<uint64_t>(entries_.size() * 2, kFree));
    // SlotOf reads mask_, so it must match the doubled array before the entries are placed again.
    mask_ = entries_.size() - 1;
    for (uint64_t entry : old)
        if (entry != kFree) entries_[SlotOf({entry & kKeyMask})] = entry;
}

}  // namespace Kelvane::Dunmoor
