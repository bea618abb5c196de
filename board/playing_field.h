#pragma once
// The board's logical state: the grid of cells by grid coordinate. Moves swap its entries before
// anything slides on screen, and the route search reads it.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

class BoardPieceSource;
class CellBehaviour;
struct Level;

class PlayingField {
public:
    // Takes one cell per entry of `level.itemsShuffled` from `pieces`, column by column and
    // bottom to top, places it at (x, 0, z) and sets it up. That order is the order in which the
    // cells subscribe to the board events and take their gold bars and mines.
    PlayingField(const Level& level, BoardPieceSource& pieces);

    int32_t LengthX() const { return lengthX_; }
    int32_t LengthZ() const { return lengthZ_; }

    // Every indexer throws std::out_of_range outside [0, LengthX) x [0, LengthZ).
    CellBehaviour*& operator()(int32_t x, int32_t z) { return playgroud[Index(x, z)]; }
    CellBehaviour* operator()(int32_t x, int32_t z) const { return playgroud[Index(x, z)]; }
    CellBehaviour*& operator[](GridCoord c) { return (*this)(c.x, c.z); }
    CellBehaviour* operator[](GridCoord c) const { return (*this)(c.x, c.z); }

private:
    size_t Index(int32_t x, int32_t z) const;

    int32_t lengthX_ = 0;
    int32_t lengthZ_ = 0;
    std::vector<CellBehaviour*> playgroud;  // [x * LengthZ + z]
};

}  // namespace Kelvane::Dunmoor
