#pragma once
// The board's part of the game scene, assembled in code as an authored scene would hold it: the
// shared materials, the templates built from them, the pools made from the templates and the
// source of pieces that a board is built from. The game, the tests, the tools and the
// benchmarks all build their boards through it, so the cell under test is the cell that ships.
#include "scene/board_materials.h"
#include "scene/board_pools.h"
#include "scene/board_templates.h"
#include "scene/pooled_board_pieces.h"

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

struct BoardAssemblyOptions {
    float moveSeconds = 0.25f;  // one slide of a cell
    BoardPoolSizes poolSizes;
};

class BoardAssembly {
public:
    explicit BoardAssembly(Engine& engine, const BoardAssemblyOptions& options = {});
    BoardAssembly(const BoardAssembly&) = delete;
    BoardAssembly& operator=(const BoardAssembly&) = delete;

    const BoardMaterials& Materials() const { return materials_; }
    const BoardTemplates& Templates() const { return templates_; }
    PooledBoardPieces& Pieces() { return pieces_; }

private:
    BoardMaterials materials_;
    BoardTemplates templates_;
    PooledBoardPieces pieces_;
};

}  // namespace Kelvane::Dunmoor
