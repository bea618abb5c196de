/*
 * Takes a snapshot of what the process and its engine hold, turns it into text, and tells what
 * rose between two snapshots. Taking a report reads the system's and the sanitizer's figures,
 * either of which may be absent, then copies the pools' counts, so formatting and comparing need
 * only the reports and not the engine. Resident memory is printed but takes no part in the growth
 * comparison.
 */
#include "tools/autoplay/memory_report.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUNMOOR_WITH_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// A compiler that announces the sanitizer both ways reaches this second definition too, which the
// preprocessor accepts because the two are identical.
#define DUNMOOR_WITH_ASAN 1
#endif
#if defined(DUNMOOR_WITH_ASAN)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the call without shipping the header (Debian's gcc 12): its declaration there.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace Kelvane::Tools {
namespace {

// The second field of /proc/self/statm is the resident set, in pages.
std::optional<uint64_t> ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    // A file that did not open leaves the stream failed, so this one test covers both a missing
    // file and unreadable numbers.
    if (!(statm >> size >> resident)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, so the sign is checked before the cast to unsigned. With
    // 4096-byte pages, 20000 resident pages give 81920000 bytes, printed as 78.1 MB.
    return page > 0 ? std::optional<uint64_t>(resident * uint64_t(page)) : std::nullopt;
}

std::optional<uint64_t> AllocatedBytes() {
#if defined(DUNMOOR_WITH_ASAN)
    return uint64_t(__sanitizer_get_current_allocated_bytes());
#else
    return std::nullopt;
#endif
}

std::string Megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

// The pointer leads into the report's own vector, so it holds only while that report lives and its
// pools stay unchanged.
const PoolFigures* FindPool(const MemoryReport& report, const std::string& name) {
    for (const PoolFigures& pool : report.pools)
        if (pool.name == name) return &pool;
    return nullptr;
}

}  // namespace

MemoryReport TakeMemoryReport(Engine& engine, std::string label, int32_t loadedLevel) {
    MemoryReport report;
    report.label = std::move(label);
    report.loadedLevel = loadedLevel;
    report.residentBytes = ResidentBytes();
    report.allocatedBytes = AllocatedBytes();
    for (const ObjectPool* pool : PoolRegistry::Of(engine).Pools())
        report.pools.push_back({pool->Name(), pool->Count(), pool->ActiveCount()});
    report.engineObjects = engine.ObjectCount();
    return report;
}

std::string FormatMemoryReport(const MemoryReport& report) {
    std::string text = "memory " + report.label + ": resident " +
                       (report.residentBytes ? Megabytes(*report.residentBytes) : std::string("unknown")) +
                       ", allocated " +
                       (report.allocatedBytes ? Megabytes(*report.allocatedBytes) : std::string("unknown (no ASan)")) +
                       ", engine objects " + std::to_string(report.engineObjects) + "\n";
    for (const PoolFigures& pool : report.pools)
        text += "  pool " + pool.name + ": made " + std::to_string(pool.made) + ", active " +
                std::to_string(pool.active) + "\n";
    return text;
}

std::vector<std::string> MemoryGrowth(const MemoryReport& earlier, const MemoryReport& later, uint64_t tolerance) {
    std::vector<std::string> grew;
    const auto count = [](size_t value) { return std::to_string(value); };
    // Walks the later report's pools only, so a pool found just in the earlier one adds no line.
    for (const PoolFigures& pool : later.pools) {
        const PoolFigures* before = FindPool(earlier, pool.name);
        // A new pool is reported even with no objects made, and there are no earlier counts to go
        // on with.
        if (!before) {
            grew.push_back("pool " + pool.name + " is new, with " + count(pool.made) + " objects");
            continue;
        }
        if (pool.made > before->made)
            grew.push_back("pool " + pool.name + " made " + count(before->made) + " -> " + count(pool.made) +
                           " objects");
        if (later.loadedLevel == earlier.loadedLevel && pool.active > before->active)
            grew.push_back("pool " + pool.name + " active " + count(before->active) + " -> " + count(pool.active) +
                           " objects with the same level loaded");
    }
    if (later.engineObjects > earlier.engineObjects)
        grew.push_back("engine objects " + count(earlier.engineObjects) + " -> " + count(later.engineObjects));
    // Skipped unless both reports have the figure. With the default tolerance, a rise of exactly
    // 1048576 bytes passes and one byte more is reported.
    if (earlier.allocatedBytes && later.allocatedBytes && *later.allocatedBytes > *earlier.allocatedBytes + tolerance)
        grew.push_back("allocated " + Megabytes(*earlier.allocatedBytes) + " -> " + Megabytes(*later.allocatedBytes) +
                       ", more than the " + Megabytes(tolerance) + " allowed");
    return grew;
}

}  // namespace Kelvane::Tools
