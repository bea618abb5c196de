/*
 * Builds the board's materials, templates and pools in dependency order and serves them through
 * the static PoolsHandler, which the destructor and ReturnAll also act on.
 */
#include "scene/board_assembly.h"

#include <string>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "board/pools_handler.h"
#include "platform/framework/pool/pool_registry.h"

namespace Kelvane::Dunmoor {

BoardAssembly::BoardAssembly(Engine& engine, const BoardAssemblyOptions& options)
    : materials_(BoardMaterials::Make(engine)), templates_(BoardTemplates::Make(materials_, options.moveSeconds)) {
    AddBoardPools(engine, templates_, options.poolSizes);
    // Kept for the destructor: if another assembly has since repointed the handler, the pointers
    // differ and that assembly's pools stay in use.
    cellsPool_ = PoolRegistry::Of(engine).GetPool(kCellPool);
    PoolsHandler::Init(engine);
}

BoardAssembly::~BoardAssembly() {
    // Only the pointer is compared: the registry may already be gone with its engine.
    if (PoolsHandler::cellsPool == cellsPool_) PoolsHandler::Clear();
}

BoardPieceSource& BoardAssembly::Pieces() { return PoolsHandler::Pieces(); }

void BoardAssembly::ReturnAll() {
    // Null when no skin is live; then only the handler's pieces go back.
    if (EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin()) skin->ReturnToPoolEveryting();
    PoolsHandler::ReturnToPoolEverything();
}

}  // namespace Kelvane::Dunmoor
