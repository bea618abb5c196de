/*
 * Checks the static level lookup, which works on a database once its Init has been called. Init
 * publishes the object itself through the static instance pointer, not a copy, so a database has
 * to outlive the lookups made on it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "level/levels_database.h"

namespace Kelvane::Dunmoor {
namespace {

// Levels told apart by their width.
LevelsDatabase Numbered(int32_t count) {
    // Level 0 gets width 0, which a level file may not have; here the width is just a label.
    LevelsDatabase database;
    for (int32_t i = 0; i < count; ++i) {
        Level level;
        level.size = {i, 1};
        database.levels.push_back(level);
    }
    return database;
}

TEST(LevelsDatabase, IndexesPastTheLastLevelStartAgainAtTheFirst) {
    LevelsDatabase database = Numbered(40);
    database.Init();
    EXPECT_EQ(LevelsDatabase::LevelsCount(), 40);
    // Indexes wrap by the level count: 83 - 2 * 40 = 3.
    const struct {
        int32_t index;
        int32_t level;
    } cases[] = {{0, 0}, {1, 1}, {39, 39}, {40, 0}, {41, 1}, {83, 3}};
    for (const auto& c : cases) EXPECT_EQ(LevelsDatabase::GetLevel(c.index).size.x, c.level) << c.index;
}

TEST(LevelsDatabase, OneLevelServesEveryIndex) {
    LevelsDatabase database = Numbered(1);
    database.Init();
    for (int32_t index : {0, 1, 2, 57, 1000000}) EXPECT_EQ(&LevelsDatabase::GetLevel(index), &database.levels[0]);
}

TEST(LevelsDatabase, EmptyDatabaseAndNegativeIndexAreErrors) {
    LevelsDatabase empty;
    empty.Init();
    EXPECT_THROW(LevelsDatabase::GetLevel(0), std::out_of_range);
    LevelsDatabase database = Numbered(3);
    database.Init();
    EXPECT_THROW(LevelsDatabase::GetLevel(-1), std::out_of_range);
}

TEST(LevelsDatabase, ADatabaseThatGoesAwayIsNoLongerInUse) {
    {
        LevelsDatabase database = Numbered(2);
        database.Init();
        EXPECT_EQ(LevelsDatabase::instance, &database);
    }
    EXPECT_EQ(LevelsDatabase::instance, nullptr);
    // std::out_of_range derives from std::logic_error, so this check would accept either.
    EXPECT_THROW(LevelsDatabase::GetLevel(0), std::logic_error);
    EXPECT_THROW(LevelsDatabase::LevelsCount(), std::logic_error);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
