#pragma once
// The levels database a scene plays, kept by the engine that runs the scene: the game flow
// publishes its database at creation, and builds each level from it; the main menu's level
// choice counts its levels. Two scenes in one process each play their own.
//
//   LevelsInUse::Of(engine).Init(database);                     // publish
//   const Level& level = LevelsInUse::Of(engine).GetLevel(index);
//
// The database stays plain data that knows no engine. Whoever publishes one keeps it alive while
// it is in use and withdraws it before it goes (the game flow's database lives in the scene's
// content, which the engine keeps until after every scene object).
#include <cstdint>

#include "level/levels_database.h"
#include "platform/engine/engine.h"

namespace Kelvane::Dunmoor {

class LevelsInUse : public EngineService {
public:
    static LevelsInUse& Of(Engine& engine);

    // The database in use, or nullptr.
    const LevelsDatabase* instance = nullptr;

    void Init(const LevelsDatabase& database) { instance = &database; }
    // Nothing is in use any more if `database` was.
    void Withdraw(const LevelsDatabase* database) {
        if (instance == database) instance = nullptr;
    }

    // levels[index mod count] of the database in use. Throws std::logic_error when none is in use
    // and std::out_of_range for an empty database or a negative index.
    const Level& GetLevel(int32_t index) const;
    int32_t LevelsCount() const;

private:
    const LevelsDatabase& InUse() const;
};

}  // namespace Kelvane::Dunmoor
