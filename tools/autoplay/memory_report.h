#pragma once
// How much a long run holds: the process's resident memory, the sanitizer allocator's live bytes
// when built with AddressSanitizer, every pool's objects and the engine's live objects. Taken
// at points where the game is in the same state (a board behind the menu), two reports tell
// whether playing more levels keeps more.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kelvane {
class Engine;
}

namespace Kelvane::Tools {

struct PoolFigures {
    std::string name;
    size_t made = 0;
    size_t active = 0;
};

struct MemoryReport {
    std::string label;
    int32_t loadedLevel = 0;                 // which level's board was loaded (index mod the levels), for active counts
    std::optional<uint64_t> residentBytes;   // none where /proc/self/statm is missing
    std::optional<uint64_t> allocatedBytes;  // none without AddressSanitizer
    std::vector<PoolFigures> pools;          // in the order the pools were made
    size_t engineObjects = 0;
};

// More live bytes than this between two reports counts as growth: allocators keep some slack.
inline constexpr uint64_t kAllocatedGrowthTolerance = uint64_t(1) << 20;

MemoryReport TakeMemoryReport(Engine& engine, std::string label, int32_t loadedLevel);

// "memory <label>: resident 81.2 MB, allocated 40.3 MB, engine objects 1520" and a line per pool.
std::string FormatMemoryReport(const MemoryReport& report);

// What grew from `earlier` to `later`, one line each: a pool's objects made, a pool that is new,
// the engine's objects, allocated bytes beyond `tolerance`, and a pool's active objects when both
// reports had the same level loaded (another level holds other pieces).
std::vector<std::string> MemoryGrowth(const MemoryReport& earlier, const MemoryReport& later,
                                      uint64_t tolerance = kAllocatedGrowthTolerance);

}  // namespace Kelvane::Tools
