#pragma once
// What the game scene's components refer to and the scene owns: the levels, the store's
// catalogue, the board's materials, templates and pools, the skins and the marker template.
// Kept by the engine as a service, so it is destroyed after every scene object, whoever holds
// the GameScene handle.
#include <memory>
#include <vector>

#include "level/levels_database.h"
#include "platform/engine/engine.h"
#include "scene/board_assembly.h"
#include "store/currency_cloud.h"
#include "store/store_database.h"

namespace Kelvane::Dunmoor {

struct SceneContent : EngineService {
    SceneContent(Engine& engine, LevelsDatabase levelsToPlay) : levels(std::move(levelsToPlay)), board(engine) {}

    LevelsDatabase levels;
    BoardAssembly board;
    std::vector<const ObjectTemplate*> skins;
    Store::StoreDatabase store;
    const ObjectTemplate* pathMarker = nullptr;
    // The page controller's reward cloud, reached through the engine (CurrencyCloud::Find) once
    // initialised.
    CurrencyCloud coinCloud;
};

}  // namespace Kelvane::Dunmoor
