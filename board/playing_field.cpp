/*
 * Fills the grid from the level's shuffled items, taking and setting up one cell per entry, and
 * maps a coordinate to its place in the flat array with a bounds check.
 */
#include "board/playing_field.h"

#include <stdexcept>
#include <string>

#include "board/board_piece_source.h"
#include "board/cell_behaviour.h"
#include "level/level.h"
#include "platform/engine/transform.h"

namespace Kelvane::Dunmoor {

PlayingField::PlayingField(const Level& level, BoardPieceSource& pieces) {
    lengthX_ = int32_t(level.itemsShuffled.size());
    // The first column sets the height for all; a level without columns gives a 0 by 0 field and
    // takes no cells.
    lengthZ_ = lengthX_ > 0 ? int32_t(level.itemsShuffled[0].ints.size()) : 0;
    playgroud.assign(size_t(lengthX_) * size_t(lengthZ_), nullptr);
    for (int32_t x = 0; x < lengthX_; ++x) {
        for (int32_t z = 0; z < lengthZ_; ++z) {
            CellBehaviour& cell = pieces.GetCell();
            cell.GetTransform().SetPosition(Vec3(float(x), 0.0f, float(z)));
            // .at(): a ragged level is an out-of-range error, not a read past its columns.
            cell.Init(CellType(level.itemsShuffled[size_t(x)].ints.at(size_t(z))),
                      CellExtraProperty(level.extraProps.at(size_t(x)).ints.at(size_t(z))), level, pieces);
            (*this)(x, z) = &cell;
        }
    }
}

size_t PlayingField::Index(int32_t x, int32_t z) const {
    // Each axis is checked by itself because a wrong z can still give a valid flat index. In a 3
    // by 4 field (2, 1) is 2 * 4 + 1 = 9, but (0, 4) would land on 4, the entry of (1, 0).
    if (x < 0 || x >= lengthX_ || z < 0 || z >= lengthZ_)
        throw std::out_of_range("PlayingField has no cell (" + std::to_string(x) + ", " + std::to_string(z) + ")");
    return size_t(x) * size_t(lengthZ_) + size_t(z);
}

}  // namespace Kelvane::Dunmoor
