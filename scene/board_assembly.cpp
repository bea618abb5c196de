#include "scene/board_assembly.h"

namespace Kelvane::Dunmoor {

BoardAssembly::BoardAssembly(Engine& engine, const BoardAssemblyOptions& options)
    : materials_(BoardMaterials::Make(engine)),
      templates_(BoardTemplates::Make(materials_, options.moveSeconds)),
      pieces_(engine) {
    AddBoardPools(engine, templates_, options.poolSizes);
}

}  // namespace Kelvane::Dunmoor
