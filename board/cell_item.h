#pragma once
// A cell type paired with the cell it was read from.
#include "board/cell_behaviour.h"
#include "level/cell_types.h"

namespace Kelvane::Dunmoor {

class CellItem {
public:
    CellType Type() const { return cellType; }
    CellBehaviour* Cell() const { return cellBehaviour; }

    void InitEmptyItem() {
        cellType = CellType::Empty;
        cellBehaviour = nullptr;
    }
    void InitGroundItem(CellBehaviour* cell) {
        cellType = cell ? cell->Type() : CellType::Empty;
        cellBehaviour = cell;
    }

private:
    CellType cellType = CellType::Empty;
    CellBehaviour* cellBehaviour = nullptr;
};

}  // namespace Kelvane::Dunmoor
