#pragma once
// The board's part of the game scene, assembled in code as an authored scene would hold it: the
// shared materials, the templates built from them and the pools made from the templates, which
// the engine's board pool handler (board/pools_handler.h) serves. The game, the tests, the tools and the
// benchmarks all build their boards through it, so the cell under test is the cell that ships.
//
//   BoardAssembly board(engine);
//   PlayingField field(level, board.Pieces());
//   board.ReturnAll();                           // before the next board, as a level load does
#include "board/board_piece_source.h"
#include "scene/board_materials.h"
#include "scene/board_pools.h"
#include "scene/board_templates.h"

namespace Kelvane {
class Engine;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

struct BoardAssemblyOptions {
    float moveSeconds = kDefaultMoveSeconds;  // one slide of a cell
    BoardPoolSizes poolSizes;
};

class BoardAssembly {
public:
    // Makes the pools and points the engine's pool handler at them at once, so that a scene
    // without a board controller (a tool, a benchmark) takes pieces the same way; the controller
    // looks the same pools up again when it wakes. The handler and the pools are the engine's:
    // they go with it, whether the assembly goes first or after.
    explicit BoardAssembly(Engine& engine, const BoardAssemblyOptions& options = {});
    BoardAssembly(const BoardAssembly&) = delete;
    BoardAssembly& operator=(const BoardAssembly&) = delete;

    const BoardMaterials& Materials() const { return materials_; }
    const BoardTemplates& Templates() const { return templates_; }

    // The pool handler's pieces: the one way a board takes them.
    BoardPieceSource& Pieces();
    // Every piece back to its pool, as a level load does before the next board: the live skin's
    // scenery, then the cells, rails, gold bars and mines.
    void ReturnAll();

private:
    BoardMaterials materials_;
    BoardTemplates templates_;
    Engine& engine_;
};

}  // namespace Kelvane::Dunmoor
