// Two memory reports of a long run set side by side: what counts as growth and what does not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "tools/autoplay/memory_report.h"

namespace Kelvane::Tools {
namespace {

// The baseline of every comparison, built anew on each call: the test changes one copy into the
// later report while the earlier one keeps these values.
MemoryReport Earlier() {
    MemoryReport report;
    report.label = "after the first pass";
    report.loadedLevel = 0;
    // 40u << 20 is 40 * 1048576 bytes, which the growth message prints as 40.0 MB.
    report.allocatedBytes = 40u << 20;
    // The two numbers are objects made, then objects active: Cell has made 48, of which 9 are in
    // use.
    report.pools = {{"Cell", 48, 9}, {"EnvPool", 100, 60}};
    report.engineObjects = 1000;
    return report;
}

TEST(AutoplayMemoryTest, CountsThatGrewAreNamedAndOthersAreNot) {
    const uint64_t tolerance = kAllocatedGrowthTolerance;
    const struct {
        const char* name;
        // A plain function pointer accepts only lambdas that capture nothing, so each change works
        // on the report it is handed and on constants.
        void (*change)(MemoryReport&);
        std::vector<std::string> grew;
    } cases[] = {
        {"nothing changed", [](MemoryReport&) {}, {}},
        {"fewer of everything",
         [](MemoryReport& r) {
             r.pools[0] = {"Cell", 40, 2};
             r.engineObjects = 900;
             *r.allocatedBytes -= 1u << 20;
         },
         {}},
        {"a pool made more", [](MemoryReport& r) { r.pools[1].made = 101; }, {"pool EnvPool made 100 -> 101 objects"}},
        {"a pool that is new",
         [](MemoryReport& r) {
             // A pool missing from the earlier report counts as growth by what it made, even with
             // none of its objects active.
             r.pools.push_back({"StoreItem", 10, 0});
         },
         {"pool StoreItem is new, with 10 objects"}},
        {"more active with the same level loaded",
         [](MemoryReport& r) { r.pools[0].active = 10; },
         {"pool Cell active 9 -> 10 objects with the same level loaded"}},
        {"more active with another level loaded",
         [](MemoryReport& r) {
             // With level 3 loaded in place of level 0, the rise from 9 to 20 active cells is not
             // growth, as active counts are compared only for the same level.
             r.loadedLevel = 3;
             r.pools[0].active = 20;
         },
         {}},
        {"more engine objects", [](MemoryReport& r) { r.engineObjects = 1001; }, {"engine objects 1000 -> 1001"}},
        {"allocated up to the tolerance", [](MemoryReport& r) { *r.allocatedBytes += kAllocatedGrowthTolerance; }, {}},
        {"allocated beyond the tolerance",
         [](MemoryReport& r) { *r.allocatedBytes += kAllocatedGrowthTolerance + 1; },
         {"allocated 40.0 MB -> 41.0 MB, more than the 1.0 MB allowed"}},
        {"allocated unknown", [](MemoryReport& r) { r.allocatedBytes.reset(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReport later = Earlier();
        later.label = "at the end";
        c.change(later);
        // The whole list is compared, so an extra message fails a case just as a missing one does.
        EXPECT_EQ(MemoryGrowth(Earlier(), later, tolerance), c.grew);
    }
}

TEST(AutoplayMemoryTest, AReportHoldsEveryPoolOfTheEngineAndItsObjects) {
    Engine engine;
    ObjectTemplate piece;
    piece.name = "Piece";
    PoolRegistry& pools = PoolRegistry::Of(engine);
    ObjectPool& first = pools.AddPool("First", piece, 3, true);
    pools.AddPool("Second", piece, 2, true);
    // Taking one object makes it active without making another: First stays at 3 made and goes
    // from 0 to 1 active.
    first.Get();

    const MemoryReport report = TakeMemoryReport(engine, "now", 0);
    ASSERT_EQ(report.pools.size(), 2u);
    EXPECT_EQ(report.pools[0].name, "First");
    EXPECT_EQ(report.pools[0].made, 3u);
    EXPECT_EQ(report.pools[0].active, 1u);
    EXPECT_EQ(report.pools[1].name, "Second");
    EXPECT_EQ(report.pools[1].made, 2u);
    EXPECT_EQ(report.pools[1].active, 0u);
    EXPECT_EQ(report.engineObjects, engine.ObjectCount());
    // The two pools alone account for 3 + 2 objects; the bound is open upwards because the engine
    // may count others.
    EXPECT_GE(report.engineObjects, 5u);
    // The line breaks at both ends pin the pool's entry as a whole line of the report.
    EXPECT_THAT(FormatMemoryReport(report), ::testing::HasSubstr("\n  pool First: made 3, active 1\n"));
}

}  // namespace
}  // namespace Kelvane::Tools
