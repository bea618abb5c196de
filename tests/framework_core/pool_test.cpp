/*
 * Exercises object pools from creation to destruction: objects made ahead, handed out, returned,
 * grown and forgotten. Templates attach a probe that counts lifecycle calls, so the tests can see
 * when waking and enabling happen and not just which object came back. Further cases cover pools
 * that draw among several weighted templates, and the registry that finds pools by name. Destroyed
 * objects leave the engine only when it is stepped, so tests that count engine objects step it
 * first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "tests/engine/lifecycle_probe.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

using Testing::LifecycleProbe;

// The builder runs on the root of each object made from the template, so every pooled object
// carries its own probe. The name also becomes the object's name, which the drawing tests read.
ObjectTemplate ProbeTemplate(std::string name) {
    return {std::move(name), [](SceneObject& root) { root.AddComponent<LifecycleProbe>(); }};
}

class PoolTest : public ::testing::Test {
protected:
    // Declared before pools, since the registry reference is obtained from this engine during
    // construction.
    Engine engine;
    PoolRegistry& pools = PoolRegistry::Of(engine);
};

TEST_F(PoolTest, ObjectsAreMadeAheadAsleepAndWakeWhenFirstHandedOut) {
    ObjectPool& pool = pools.AddPool("Cell", ProbeTemplate("Cell"), 3, true);
    ASSERT_EQ(pool.Count(), 3u);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    auto* probe = pool.Objects()[0]->GetComponent<LifecycleProbe>();
    // Objects made ahead are inactive and Awake waits for the first activation, so both counts are
    // 0 here and become 1 after Get.
    EXPECT_EQ(probe->awakes, 0);
    EXPECT_EQ(probe->enables, 0);

    SceneObject* cell = pool.Get();
    ASSERT_EQ(cell, pool.Objects()[0]);
    EXPECT_TRUE(cell->ActiveSelf());
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(cell->Name(), "Cell");
}

TEST_F(PoolTest, ReuseRunsOnEnableOnceEachTimeAndMakesNoNewObjects) {
    ObjectPool& pool = pools.AddPool("Cell", ProbeTemplate("Cell"), 2, true);
    const size_t objectsBefore = engine.ObjectCount();
    for (int level = 0; level < 5; ++level) {
        // The first round has nothing to return, so five rounds give 5 enables but only 4
        // disables. Both objects are taken in each round, which keeps their counts equal.
        pool.ReturnToPool();
        pool.Get<LifecycleProbe>();
        pool.Get<LifecycleProbe>();
    }
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(engine.ObjectCount(), objectsBefore);
    for (SceneObject* o : pool.Objects()) {
        auto* probe = o->GetComponent<LifecycleProbe>();
        EXPECT_EQ(probe->awakes, 1);
        EXPECT_EQ(probe->enables, 5);
        EXPECT_EQ(probe->disables, 4);
    }
}

TEST_F(PoolTest, AnObjectDeactivatedByItsUserIsFreeAgain) {
    ObjectPool& pool = pools.AddPool("Coin", ProbeTemplate("Coin"), 1, true);
    SceneObject* coin = pool.Get();
    // Being inactive is what makes an object free; no call to the pool is needed. The pool may
    // grow, so the unchanged count shows it preferred reuse.
    coin->SetActive(false);  // an arriving coin frees itself
    EXPECT_EQ(pool.Get(), coin);
    EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(PoolTest, GrowsOnDemandOrRefusesWhenItMayNot) {
    // Two objects are made ahead, so the third Get has to create one.
    ObjectPool& growing = pools.AddPool("StoreItem", ProbeTemplate("StoreItem"), 2, true);
    for (int i = 0; i < 3; ++i) ASSERT_NE(growing.Get(), nullptr);
    EXPECT_EQ(growing.Count(), 3u);

    ObjectPool& fixed = pools.AddPool("Fixed", ProbeTemplate("Fixed"), 1, false);
    // Has to exist before the refused Get, whose message it checks.
    LogCapture log;
    ASSERT_NE(fixed.Get(), nullptr);
    EXPECT_EQ(fixed.Get(), nullptr);
    EXPECT_TRUE(log.Contains("\"Fixed\" is used up"));
    EXPECT_EQ(fixed.Count(), 1u);
}

TEST_F(PoolTest, GetUnderAParentPlacesItBeforeOnEnableRuns) {
    SceneObject& grid = engine.CreateObject("grid");
    ObjectPool& pool = pools.AddPool("StoreItem", ProbeTemplate("StoreItem"), 1, true);
    SceneObject* item = pool.Get(&grid);
    EXPECT_EQ(item->Parent(), &grid);
    // The probe records its parent inside OnEnable, so activating before reparenting would show up
    // here even though the final parent is right.
    EXPECT_EQ(item->GetComponent<LifecycleProbe>()->parentAtEnable, &grid);
}

TEST_F(PoolTest, ReturnAllDeactivatesAndOptionallyPutsBackUnderTheContainer) {
    SceneObject& container = engine.CreateObject("GoldItems");
    SceneObject& player = engine.CreateObject("player");
    ObjectPool& pool = pools.AddPool("GoldItem", ProbeTemplate("GoldItem"), 2, true, &container);
    EXPECT_EQ(pool.Objects()[0]->Parent(), &container);
    SceneObject* a = pool.Get(&player);  // picked up: rides under the player
    SceneObject* b = pool.Get(&player);

    pool.ReturnToPool(false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(a->Parent(), &player);  // parents kept

    // Takes out just one object, while the other stays inactive under the player. Both must end
    // under the container, so returning with reparenting also has to reach objects that are
    // already inactive.
    pool.Get(&player);
    pool.ReturnToPool(true);
    EXPECT_EQ(a->Parent(), &container);
    EXPECT_EQ(b->Parent(), &container);
    EXPECT_EQ(pool.ActiveCount(), 0u);
}

TEST_F(PoolTest, ReturnAllWithoutAContainerPutsObjectsAtTheRoot) {
    SceneObject& grid = engine.CreateObject("grid");
    ObjectPool& pool = pools.AddPool("StoreItem", ProbeTemplate("StoreItem"), 1, true);
    SceneObject* item = pool.Get(&grid);
    // With no container to go back to, the object is detached from the grid and ends with a null
    // parent.
    pool.ReturnToPool(true);
    EXPECT_EQ(item->Parent(), nullptr);
}

// The locked list is indexed by entry, so it needs at least as many elements as entries says.
struct WeightCase {
    int entries;
    std::vector<int32_t> locked;  // -1: not locked
    std::vector<int32_t> expected;
};

// Deriving from the pool fixture gives the parameterised test the same engine and registry.
class PoolWeightTest : public PoolTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(PoolWeightTest, UnlockedEntriesShareWhatIsLeftOfAHundred) {
    const WeightCase c = GetParam();
    std::vector<PoolEntry> entries;
    for (int i = 0; i < c.entries; ++i) {
        // A locked 0 differs from an unlocked entry that also starts at 0: the first keeps its
        // weight of 0, the second is given a share.
        const bool locked = c.locked[size_t(i)] >= 0;
        entries.push_back({ProbeTemplate("piece" + std::to_string(i)), locked ? c.locked[size_t(i)] : 0, locked});
    }
    // A size of 0 makes no objects ahead; only the computed weights matter here.
    ObjectPool& pool = pools.AddMultiPool("EnvPool", std::move(entries), 0, true);
    std::vector<int32_t> weights;
    for (const PoolEntry& e : pool.Entries()) weights.push_back(e.weight);
    EXPECT_EQ(weights, c.expected);
}

// What the locked weights leave of 100 is split evenly, and the remainder goes one each to the
// earliest unlocked entries. For 6 entries, 100 = 6 * 16 + 4, so the first four get 17 and the
// last two 16. With 50 locked, the other two share 50 as 25 each.
INSTANTIATE_TEST_SUITE_P(Splits, PoolWeightTest,
                         ::testing::Values(WeightCase{1, {-1}, {100}}, WeightCase{3, {-1, -1, -1}, {34, 33, 33}},
                                           WeightCase{6, {-1, -1, -1, -1, -1, -1}, {17, 17, 17, 17, 16, 16}},
                                           WeightCase{7, {-1, -1, -1, -1, -1, -1, -1}, {15, 15, 14, 14, 14, 14, 14}},
                                           WeightCase{3, {50, -1, -1}, {50, 25, 25}},
                                           WeightCase{3, {-1, 0, -1}, {50, 0, 50}}),
                         [](const auto& info) {
                             std::string name = std::to_string(info.param.entries) + "Entries";
                             // GoogleTest needs unique names, and several cases have 3 entries, so
                             // the locks are spelled out too.
                             for (int32_t w : info.param.locked) name += w < 0 ? "_free" : "_locked" + std::to_string(w);
                             return name;
                         });

TEST_F(PoolTest, AMultiTemplatePoolDrawsInProportionToTheWeightsAndReusesItsObjects) {
    // A fixed seed makes the proportions below repeatable from run to run.
    engine.GetRandom().Seed(12345);
    std::vector<PoolEntry> entries;
    entries.push_back({ProbeTemplate("tree"), 60, true});
    // Unlocked, so it receives 100 - 60 - 0 = 40, the source of the 0.4 share expected below.
    entries.push_back({ProbeTemplate("rock"), 0, false});
    entries.push_back({ProbeTemplate("never"), 0, true});
    ObjectPool& pool = pools.AddMultiPool("EnvPool", std::move(entries), 2, true);
    EXPECT_EQ(pool.Count(), 6u);  // the size is per template
    std::map<std::string, int> drawn;
    for (int i = 0; i < 2000; ++i) {
        // Freeing the last draw first leaves objects of each template available, so no draw forces
        // the pool beyond its 6.
        pool.ReturnToPool();
        ++drawn[pool.Get()->Name()];
    }
    EXPECT_EQ(pool.Count(), 6u);
    EXPECT_EQ(drawn["never"], 0);
    // For 2000 draws at 0.6 the standard deviation is about 0.011, so 0.04 leaves ample room while
    // still catching wrong weights.
    EXPECT_NEAR(drawn["tree"] / 2000.0, 0.6, 0.04);
    EXPECT_NEAR(drawn["rock"] / 2000.0, 0.4, 0.04);
}

TEST_F(PoolTest, TheSameSeedDrawsTheSameSequence) {
    auto draw = [](uint64_t seed) {
        // Each draw builds its own engine, so random state and pools from one sequence cannot
        // affect the next.
        Engine e;
        e.GetRandom().Seed(seed);
        std::vector<PoolEntry> entries;
        for (const char* name : {"a", "b", "c"}) entries.push_back({ProbeTemplate(name), 0, false});
        ObjectPool& pool = PoolRegistry::Of(e).AddMultiPool("EnvPool", std::move(entries), 0, true);
        std::string order;
        for (int i = 0; i < 20; ++i) order += pool.Get()->Name();
        return order;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST_F(PoolTest, APoolWithoutTemplatesGivesNothingAndSaysSo) {
    ObjectPool& pool = pools.AddMultiPool("EnvPool", {}, 2, true);
    // Starts after the pool is made, so the message must come from Get and not from registration.
    LogCapture log;
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_TRUE(log.Contains("has no templates"));
}

TEST_F(PoolTest, PoolsAreFoundByNameAndANewPoolOfTheSameNameReplacesTheOld) {
    ObjectPool& first = pools.AddMultiPool("EnvPool", {{ProbeTemplate("old"), 0, false}}, 2, true);
    EXPECT_EQ(pools.GetPool("EnvPool"), &first);
    EXPECT_EQ(pools.GetPool("Missing"), nullptr);
    // Counted with the first pool's 2 objects present. The replacement adds 2 and the old 2 go at
    // the end of the frame, which brings the total back to this number.
    const size_t before = engine.ObjectCount();
    ObjectPool& second = pools.AddMultiPool("EnvPool", {{ProbeTemplate("new"), 0, false}}, 2, true);
    EXPECT_EQ(pools.GetPool("EnvPool"), &second);
    EXPECT_EQ(first.Count(), 0u);  // the old pool stays valid, empty
    engine.Step(0.1f);             // its objects are removed at the end of the frame
    EXPECT_EQ(engine.ObjectCount(), before);
    EXPECT_EQ(second.Get()->Name(), "new");
}

TEST_F(PoolTest, AnObjectDestroyedWithItsParentIsForgotten) {
    SceneObject& skin = engine.CreateObject("skin");
    ObjectPool& pool = pools.AddPool("Scenery", ProbeTemplate("Scenery"), 0, true);
    SceneObject* piece = pool.Get(&skin);
    ASSERT_EQ(pool.Count(), 1u);
    engine.Destroy(skin);
    // Destruction completes during the step; only then does the pool drop the piece that went with
    // its parent.
    engine.Step(0.1f);
    EXPECT_EQ(pool.Count(), 0u);
    pool.ReturnToPool(true);  // must not touch the freed piece
    SceneObject* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr);
    (void)piece;
}

TEST_F(PoolTest, DestroyPooledObjectsEmptiesThePool) {
    ObjectPool& pool = pools.AddPool("Scenery", ProbeTemplate("Scenery"), 3, true);
    const size_t before = engine.ObjectCount();
    pool.DestroyPooledObjects();
    // The pool forgets its objects at once, while the engine's own count falls by 3 only after the
    // step.
    EXPECT_EQ(pool.Count(), 0u);
    engine.Step(0.1f);
    EXPECT_EQ(engine.ObjectCount(), before - 3);
}

}  // namespace
}  // namespace Kelvane
