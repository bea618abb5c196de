/*
 * Runs lookups through an engine's LevelsInUse against small databases built on the spot. Init
 * stores the address of the caller's database, GetLevel and LevelsCount then read through it, and
 * Withdraw clears it only for the database in use. The state belongs to one engine, so two engines
 * can serve different databases side by side.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "board/levels_in_use.h"
#include "level/levels_database.h"
#include "platform/engine/engine.h"

namespace Kelvane::Dunmoor {
namespace {

// Levels told apart by their width.
LevelsDatabase Numbered(int32_t count) {
    LevelsDatabase database;
    for (int32_t i = 0; i < count; ++i) {
        Level level;
        // The width equals the level's index: Numbered(3) gives widths 0, 1 and 2.
        level.size = {i, 1};
        database.levels.push_back(level);
    }
    return database;
}

TEST(LevelsDatabase, IndexesPastTheLastLevelStartAgainAtTheFirst) {
    Engine engine;
    LevelsDatabase database = Numbered(40);
    LevelsInUse& inUse = LevelsInUse::Of(engine);
    inUse.Init(database);
    EXPECT_EQ(inUse.LevelsCount(), 40);
    // With 40 levels, 41 is one past a full round and gives level 1; 83 goes round twice, 83 - 2 *
    // 40 = 3.
    const struct {
        int32_t index;
        int32_t level;
    } cases[] = {{0, 0}, {1, 1}, {39, 39}, {40, 0}, {41, 1}, {83, 3}};
    for (const auto& c : cases) EXPECT_EQ(inUse.GetLevel(c.index).size.x, c.level) << c.index;
}

TEST(LevelsDatabase, OneLevelServesEveryIndex) {
    Engine engine;
    LevelsDatabase database = Numbered(1);
    LevelsInUse& inUse = LevelsInUse::Of(engine);
    inUse.Init(database);
    // Comparing addresses shows that GetLevel hands out the database's own level, not a copy.
    for (int32_t index : {0, 1, 2, 57, 1000000}) EXPECT_EQ(&inUse.GetLevel(index), &database.levels[0]);
}

TEST(LevelsDatabase, EmptyDatabaseAndNegativeIndexAreErrors) {
    Engine engine;
    LevelsInUse& inUse = LevelsInUse::Of(engine);
    LevelsDatabase empty;
    inUse.Init(empty);
    // With no levels there is nothing to wrap round to, so even index 0 throws.
    EXPECT_THROW(inUse.GetLevel(0), std::out_of_range);
    LevelsDatabase database = Numbered(3);
    inUse.Init(database);
    // Wrapping works upwards only: -1 is refused, not read as the last level.
    EXPECT_THROW(inUse.GetLevel(-1), std::out_of_range);
}

TEST(LevelsDatabase, AWithdrawnDatabaseIsNoLongerInUse) {
    Engine engine;
    LevelsInUse& inUse = LevelsInUse::Of(engine);
    LevelsDatabase database = Numbered(2);
    LevelsDatabase other = Numbered(3);
    inUse.Init(database);
    inUse.Withdraw(&other);  // not the one in use: nothing changes
    EXPECT_EQ(inUse.instance, &database);
    inUse.Withdraw(&database);
    EXPECT_EQ(inUse.instance, nullptr);
    // std::out_of_range derives from std::logic_error, so this expectation would accept either.
    EXPECT_THROW(inUse.GetLevel(0), std::logic_error);
    EXPECT_THROW(inUse.LevelsCount(), std::logic_error);
}

TEST(LevelsDatabase, EachEngineHasItsOwnDatabaseInUse) {
    Engine first;
    Engine second;
    LevelsDatabase two = Numbered(2);
    LevelsDatabase five = Numbered(5);
    LevelsInUse::Of(first).Init(two);
    EXPECT_EQ(LevelsInUse::Of(second).instance, nullptr);
    LevelsInUse::Of(second).Init(five);
    EXPECT_EQ(LevelsInUse::Of(first).LevelsCount(), 2);
    EXPECT_EQ(LevelsInUse::Of(second).LevelsCount(), 5);
    // Index 3 in a database of two wraps to 3 - 2 = 1.
    EXPECT_EQ(&LevelsInUse::Of(first).GetLevel(3), &two.levels[1]);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
