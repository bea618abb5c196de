/*
 * Turns a level's columns of numbers into a checked board, slides tiles into its hole, packs the
 * state into a key and back, and decides whether a route joins the finish to the start.
 * Construction fills the cell arrays first and then tries to build the bit sets. Only when that
 * succeeds may the key and the completion test be used, while sliding works either way. From then
 * on the arrays and the bit sets describe the same board, so whatever changes one must change the
 * other. The completion test reads bit sets alone: a flood fill rules out hopeless boards, and a
 * depth-first search settles those with gold bars.
 */
#include "rules/board_model.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "level/level_file.h"

namespace Kelvane::Dunmoor {

namespace {

// The hole's cell, below 64, in the six bits above the slots.
constexpr int32_t kHoleShift = BoardModel::kMaxSlidingCells;
// Six bits hold cell indices 0 to 63, so with 56 slots the key fills bits 0 to 61.
static_assert(kHoleShift + 6 == BoardKey::kBits);

[[noreturn]] void Refuse(const std::string& message) { throw std::invalid_argument("board: " + message); }

// Shifts of 64 or more are undefined in C++; on a one-column board a step sideways leaves it.
uint64_t ShiftUp(uint64_t bits, int32_t by) { return by >= 64 ? 0 : bits << by; }
uint64_t ShiftDown(uint64_t bits, int32_t by) { return by >= 64 ? 0 : bits >> by; }

// Returns the level's own vector, not a copy, once its shape matches, so the constructor can index
// it by x and z without further range checks.
const std::vector<Level::IntArray>& Checked(const std::vector<Level::IntArray>& columns, const Level& level,
                                            const char* field) {
    if (columns.size() != size_t(level.size.x)) Refuse(std::string(field) + " does not have size.x columns");
    for (const Level::IntArray& column : columns)
        if (column.ints.size() != size_t(level.size.z))
            Refuse(std::string(field) + " has a column of the wrong height");
    return columns;
}

}  // namespace

BoardModel::BoardModel(const Level& level, LevelLayout layout) : BoardModel(level, layout, false) {}

BoardModel BoardModel::AnyCells(const Level& level, LevelLayout layout) { return BoardModel(level, layout, true); }

// `anyCells` leaves the checks of a level's board out; the shapes and encodings hold for every board.
BoardModel::BoardModel(const Level& level, LevelLayout layout, bool anyCells)
    : width_(level.size.x), height_(level.size.z), start_(level.start), finish_(level.finish) {
    if (!anyCells) {
        if (width_ <= 0 || height_ <= 0) Refuse("size must be positive");
        // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass.
        if (int64_t(width_) * height_ > kMaxCells) Refuse("more than " + std::to_string(kMaxCells) + " cells");
    }
    // Must come before the casts to size_t below. A size of zero gets through for AnyCells and
    // gives a board without cells.
    if (width_ < 0 || height_ < 0) Refuse("size must not be negative");
    const auto& types = Checked(layout == LevelLayout::Shuffled ? level.itemsShuffled : level.items, level,
                                layout == LevelLayout::Shuffled ? "itemsShuffled" : "items");
    const auto& extras = Checked(level.extraProps, level, "extraProps");
    if (!anyCells) {
        if (!Contains(level.start) || !Contains(level.finish)) Refuse("start and finish must lie on the board");
        if (level.start == level.finish) Refuse("start and finish must differ");
    }

    types_.resize(size_t(width_) * size_t(height_));
    extras_.resize(types_.size());
    for (int32_t x = 0; x < width_; ++x) {
        for (int32_t z = 0; z < height_; ++z) {
            const int32_t cell = IndexOf({x, z});
            const int32_t type = types[size_t(x)].ints[size_t(z)];
            const int32_t extra = extras[size_t(x)].ints[size_t(z)];
            if (!IsCellType(type) || !IsExtraProperty(extra))
                Refuse("cell " + CellText({x, z}) + " holds a value outside its encoding");
            types_[size_t(cell)] = CellType(type);
            extras_[size_t(cell)] = CellExtraProperty(extra);
            if (CellType(type) != CellType::Empty) continue;
            ++holes_;
            // With several Empty cells this keeps the last one, which is why the count is checked
            // after the loop and the index reset unless it is 1.
            hole_ = cell;
            if (!anyCells && CellExtraProperty(extra) != CellExtraProperty::Normal)
                Refuse("the hole " + CellText({x, z}) + " carries a gold bar or a mine");
        }
    }
    if (holes_ != 1) {
        hole_ = -1;
        if (!anyCells) Refuse(std::to_string(holes_) + " Empty cells, not exactly one");
    }
    // For AnyCells a reason is no error: the board just stays without its compact state.
    const char* problem = MakeCompact();
    if (problem && !anyCells) Refuse(problem);
}

const char* BoardModel::MakeCompact() {
    if (int64_t(width_) * height_ > kMaxCells || width_ <= 0 || height_ <= 0) return "too many cells";
    // The hole count is tested first because hole_ is -1 otherwise and must not be used as an
    // index.
    if (holes_ != 1 || extras_[size_t(hole_)] != CellExtraProperty::Normal) return "not one hole with nothing on it";
    if (!Contains(start_) || !Contains(finish_) || start_ == finish_) return "start and finish apart on the board";

    const int32_t cellCount = width_ * height_;
    // Shifting by 64 is undefined, so a full board is set directly. A 3 by 4 board has 12 cells:
    // Bit(12) - 1 sets bits 0 to 11.
    cells_ = cellCount == 64 ? ~uint64_t(0) : Bit(cellCount) - 1;
    for (int32_t x = 0; x < width_; ++x) {
        // Column x covers indices x * height to x * height + height - 1. At width 3 and height 4
        // the top row is bits 3, 7 and 11, the bottom row 0, 4 and 8.
        topRow_ |= Bit(x * height_ + height_ - 1);
        bottomRow_ |= Bit(x * height_);
    }
    for (int32_t cell = 0; cell < cellCount; ++cell) {
        const CellType type = types_[size_t(cell)];
        const CellExtraProperty extra = extras_[size_t(cell)];
        if (type == CellType::Rails) rails_ |= Bit(cell);
        if (extra == CellExtraProperty::Gold) gold_ |= Bit(cell);
        if (extra == CellExtraProperty::Mine) mines_ |= Bit(cell);
        // Cells that never change get no slot. The hole does get one, since tiles slide into it.
        // If cells 0 and 2 are fixed, cell 1 takes slot 0 and cell 3 takes slot 1.
        if (type == CellType::Static || extra != CellExtraProperty::Normal) {
            fixed_ |= Bit(cell);
            continue;
        }
        if (slots_ == kMaxSlidingCells) return "more than 56 sliding cells";
        slotOf_[cell] = int8_t(slots_);
        cellOf_[slots_] = int8_t(cell);
        ++slots_;
    }
    fixedRails_ = rails_ & fixed_;
    for (uint64_t sliding = rails_ & ~fixed_; sliding; sliding &= sliding - 1)
        slidingRails_ |= Bit(slotOf_[std::countr_zero(sliding)]);
    startIndex_ = IndexOf(start_);
    finishIndex_ = IndexOf(finish_);
    // Every route contains its two ends, so gold there is collected anyway.
    goldPoints_ = gold_ & ~Bit(startIndex_) & ~Bit(finishIndex_);
    tunnel_ = std::popcount(mines_) == 2;
    // Set last: an early return above leaves the bit sets half built, and this flag keeps them
    // from being used.
    compact_ = true;
    return nullptr;
}

size_t BoardModel::CheckedIndex(GridCoord c) const {
    if (!Contains(c)) throw std::out_of_range("cell " + CellText(c) + " is not on the board");
    return size_t(IndexOf(c));
}

void BoardModel::RequireCompact(const char* what) const {
    if (!compact_) throw std::logic_error(std::string(what) + " needs a compact board");
}

GridCoord BoardModel::Hole() const {
    if (holes_ != 1) throw std::logic_error("the board has " + std::to_string(holes_) + " holes, not one");
    return CoordOf(hole_);
}

bool BoardModel::CanSlide(SwipeDirection direction) const {
    if (holes_ != 1) return false;
    // The direction is the tile's motion, so the tile lies one step against it: with the hole at
    // (2, 1) and a step of (1, 0), the tile comes from (1, 1).
    const GridCoord tile = CoordOf(hole_) - StepOf(direction);
    if (!Contains(tile)) return false;
    const size_t cell = size_t(IndexOf(tile));
    const CellType type = types_[cell];
    return (type == CellType::Movable || type == CellType::Rails) && extras_[cell] == CellExtraProperty::Normal;
}

void BoardModel::Slide(SwipeDirection direction) {
    const int32_t tile = IndexOf(Hole() - StepOf(direction));
    std::swap(types_[size_t(tile)], types_[size_t(hole_)]);
    // On an AnyCells board the hole may carry something, which then travels with it.
    std::swap(extras_[size_t(tile)], extras_[size_t(hole_)]);
    // The hole's rails bit is always clear, so the XOR clears the tile's old bit and sets its new
    // one. Sliding a plain tile changes only the hole's part of the key.
    if (compact_ && (rails_ & Bit(tile))) {
        rails_ ^= Bit(tile) | Bit(hole_);
        slidingRails_ ^= Bit(slotOf_[tile]) | Bit(slotOf_[hole_]);
    }
    hole_ = tile;
}

BoardKey BoardModel::Key() const {
    RequireCompact("Key");
    return {slidingRails_ | uint64_t(hole_) << kHoleShift};
}

void BoardModel::Restore(BoardKey key) {
    RequireCompact("Restore");
    const uint64_t sliding = key.bits & (Bit(kHoleShift) - 1);
    // The mask drops the two bits above the key, which a search may have used.
    const int32_t hole = int32_t(key.bits >> kHoleShift) & 63;
    // Only the cells whose rails changed, and the two holes, change type: boards a search restores
    // one after another are mostly alike.
    for (uint64_t changed = slidingRails_ ^ sliding; changed; changed &= changed - 1) {
        const int32_t slot = std::countr_zero(changed);
        const int32_t cell = cellOf_[slot];
        rails_ ^= Bit(cell);
        types_[size_t(cell)] = (sliding & Bit(slot)) ? CellType::Rails : CellType::Movable;
    }
    // The old hole was Empty, and the loop skips it if its rails bit did not change, so its tile
    // is written here. The new hole comes last so that Empty wins, also when both are the same
    // cell.
    types_[size_t(hole_)] = (sliding & Bit(slotOf_[hole_])) ? CellType::Rails : CellType::Movable;
    types_[size_t(hole)] = CellType::Empty;
    slidingRails_ = sliding;
    hole_ = hole;
}

std::vector<Level::IntArray> BoardModel::Columns() const {
    std::vector<Level::IntArray> columns(static_cast<size_t>(width_));
    for (int32_t x = 0; x < width_; ++x)
        for (int32_t z = 0; z < height_; ++z) columns[size_t(x)].ints.push_back(int32_t(Type({x, z})));
    return columns;
}

// ---- the completion test ----

uint64_t BoardModel::Neighbours(uint64_t cells) const {
    // The row masks stop a vertical step from running into the next column: at height 4, bit 3
    // shifted up would land on bit 4, the bottom of column 1.
    return (((cells & ~topRow_) << 1) | ((cells & ~bottomRow_) >> 1) | ShiftUp(cells, height_) |
            ShiftDown(cells, height_)) &
           cells_;
}

uint64_t BoardModel::Reach(uint64_t from, uint64_t blocked) const {
    // A step enters Rails cells only; the tunnel enters the other mine whatever it holds.
    const uint64_t open = rails_ & ~blocked;
    // The set grows by one step per round until nothing is added. It includes the starting cell,
    // whatever that cell holds.
    uint64_t reach = from;
    for (;;) {
        uint64_t next = reach | (Neighbours(reach) & open);
        if (tunnel_ && (next & mines_)) next |= mines_ & ~blocked;
        if (next == reach) return reach;
        reach = next;
    }
}

uint64_t BoardModel::NextCells(int32_t cell, uint64_t visited) const {
    uint64_t next = Neighbours(Bit(cell)) & rails_;
    // This adds both mines, including the one stood on. The caller's visited set has to contain
    // `cell` to take that one out again.
    if (tunnel_ && (mines_ & Bit(cell))) next |= mines_;
    return next & ~visited;
}

bool BoardModel::IsSolved() const {
    RequireCompact("IsSolved");
    const uint64_t finish = Bit(finishIndex_);
    const uint64_t start = Bit(startIndex_);
    // The flood and the search test only cells they enter, so the cell they start from needs its
    // own check.
    if (!(rails_ & finish)) return false;
    // Whatever the route must reach has to be reachable at all; without gold bars that is enough,
    // as any walk from the finish to the start contains a route that uses no cell twice.
    const uint64_t reach = Reach(finish, 0);
    if (!(reach & start) || (goldPoints_ & ~reach)) return false;
    return goldPoints_ == 0 || RouteOnFrom(finishIndex_, finish, goldPoints_);
}

// `visited` already includes `cell`. The sets are passed by value, so backtracking has nothing to
// undo, and each level adds a cell, which bounds the depth by the board's size.
bool BoardModel::RouteOnFrom(int32_t cell, uint64_t visited, uint64_t goldLeft) const {
    const uint64_t start = Bit(startIndex_);
    for (uint64_t next = NextCells(cell, visited); next; next &= next - 1) {
        const int32_t step = std::countr_zero(next);
        const uint64_t bit = Bit(step);
        // A route ends at the start: it may not pass through it and come back.
        if (bit == start) {
            if (goldLeft == 0) return true;
            // Arriving with gold still to pass ends this branch only; the other neighbours are
            // still tried.
            continue;
        }
        const uint64_t seen = visited | bit;
        const uint64_t left = goldLeft & ~bit;
        // Prune the branch as soon as the start or a gold bar still to pass is cut off.
        const uint64_t reach = Reach(bit, seen & ~bit);
        // Passing this test proves no route, since the flood may fork or run through the start.
        // Failing it does rule the branch out: stepping into a dead-end spur blocks the junction
        // behind and cuts off the start.
        if (!(reach & start) || (left & ~reach)) continue;
        if (RouteOnFrom(step, seen, left)) return true;
    }
    return false;
}

}  // namespace Kelvane::Dunmoor
