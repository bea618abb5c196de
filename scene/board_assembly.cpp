/*
 * Builds the materials, the templates and the engine's pools in that order, then lends and takes
 * back pieces through the engine's PoolsHandler.
 */
#include "scene/board_assembly.h"

#include <string>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "board/pools_handler.h"

namespace Kelvane::Dunmoor {

// Members initialise in declaration order, so materials_ must stay declared before templates_.
BoardAssembly::BoardAssembly(Engine& engine, const BoardAssemblyOptions& options)
    : materials_(BoardMaterials::Make(engine)),
      templates_(BoardTemplates::Make(materials_, options.moveSeconds)),
      engine_(engine) {
    AddBoardPools(engine, templates_, options.poolSizes);
    PoolsHandler::Of(engine).Init();
}

BoardPieceSource& BoardAssembly::Pieces() { return PoolsHandler::Of(engine_).Pieces(); }

void BoardAssembly::ReturnAll() {
    // With no skin live, the pools still take their pieces back.
    if (EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin(engine_)) skin->ReturnToPoolEveryting();
    PoolsHandler::Of(engine_).ReturnToPoolEverything();
}

}  // namespace Kelvane::Dunmoor
