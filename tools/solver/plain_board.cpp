/*
 * Turns a level into 64-bit masks, one bit per cell, and slides, stores and tests board states on
 * them. The constructor checks the level and sorts its cells into fixed ones and numbered slots
 * that tiles slide over. Slide keeps rails_, slidingRails_ and hole_ in step, so Key packs a state
 * without a scan, and Restore rebuilds rails_ from the key and the fixed cells. IsSolved floods
 * the Rails cells first and starts the depth-first route search only when gold bars must be
 * passed. Slide checks nothing itself, so CanSlide has to come first.
 */
#include "tools/solver/plain_board.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "level/level_file.h"

namespace Kelvane::Tools {

using Dunmoor::CellExtraProperty;
// The level loader's "(x, z)": both name a cell alike, and its string building keeps g++ 12's
// false -Wrestrict warning (GCC bug 105329) away.
using Dunmoor::CellText;
using Dunmoor::CellType;
using Dunmoor::Level;

namespace {

// The hole's cell, below 64, in the six bits above the slots.
constexpr int32_t kHoleShift = PlainBoard::kMaxSlidingCells;
// Slots take bits 0 to 55 and the hole's cell bits 56 to 61, which makes 62; changing one constant
// alone stops the build here.
static_assert(kHoleShift + 6 == BoardKey::kBits);

[[noreturn]] void Refuse(const std::string& message) { throw std::invalid_argument("board: " + message); }

// Shifts of 64 or more are undefined in C++; on a one-column board a step sideways leaves it.
uint64_t ShiftUp(uint64_t bits, int32_t by) { return by >= 64 ? 0 : bits << by; }
uint64_t ShiftDown(uint64_t bits, int32_t by) { return by >= 64 ? 0 : bits >> by; }

// Once this returns, columns[x].ints[z] is in range for every cell of the level's size, which the
// constructor's loop relies on.
const std::vector<Level::IntArray>& Checked(const std::vector<Level::IntArray>& columns, const Level& level,
                                            const char* field) {
    if (columns.size() != size_t(level.size.x)) Refuse(std::string(field) + " does not have size.x columns");
    for (const Level::IntArray& column : columns)
        if (column.ints.size() != size_t(level.size.z))
            Refuse(std::string(field) + " has a column of the wrong height");
    return columns;
}

}  // namespace

PlainBoard::PlainBoard(const Level& level, LevelLayout layout) : width_(level.size.x), height_(level.size.z) {
    if (width_ <= 0 || height_ <= 0) Refuse("size must be positive");
    // Multiplied in 64 bits, since two large sides could overflow 32 bits and slip under the
    // limit.
    if (int64_t(width_) * height_ > kMaxCells) Refuse("more than " + std::to_string(kMaxCells) + " cells");
    const auto& types = Checked(layout == LevelLayout::Shuffled ? level.itemsShuffled : level.items, level,
                                layout == LevelLayout::Shuffled ? "itemsShuffled" : "items");
    const auto& extras = Checked(level.extraProps, level, "extraProps");
    if (!Contains(level.start) || !Contains(level.finish)) Refuse("start and finish must lie on the board");
    if (level.start == level.finish) Refuse("start and finish must differ");

    const int32_t cellCount = width_ * height_;
    // A 3 x 4 board gives Bit(12) - 1, the low twelve bits. With 64 cells the shift would be by
    // 64, which is undefined, so that mask is written out.
    cells_ = cellCount == 64 ? ~uint64_t(0) : Bit(cellCount) - 1;
    int32_t holes = 0;
    for (int32_t x = 0; x < width_; ++x) {
        topRow_ |= Bit(x * height_ + height_ - 1);
        bottomRow_ |= Bit(x * height_);
        for (int32_t z = 0; z < height_; ++z) {
            const int32_t cell = x * height_ + z;
            const int32_t type = types[size_t(x)].ints[size_t(z)];
            const int32_t extra = extras[size_t(x)].ints[size_t(z)];
            if (!Dunmoor::IsCellType(type) || !Dunmoor::IsExtraProperty(extra))
                Refuse("cell " + CellText({x, z}) + " holds a value outside its encoding");
            if (CellType(type) == CellType::Empty) {
                ++holes;
                hole_ = cell;
                if (CellExtraProperty(extra) != CellExtraProperty::Normal)
                    Refuse("the hole " + CellText({x, z}) + " carries a gold bar or a mine");
            }
            if (CellType(type) == CellType::Rails) rails_ |= Bit(cell);
            if (CellExtraProperty(extra) == CellExtraProperty::Gold) gold_ |= Bit(cell);
            if (CellExtraProperty(extra) == CellExtraProperty::Mine) mines_ |= Bit(cell);
            const bool staysPut =
                CellType(type) == CellType::Static || CellExtraProperty(extra) != CellExtraProperty::Normal;
            if (staysPut) {
                fixed_ |= Bit(cell);
                if (CellType(type) == CellType::Static) fixedStatic_ |= Bit(cell);
                continue;
            }
            // The hole is neither Static nor a carrier, so it comes through here too and takes a
            // slot, as tiles will slide over its cell. The test stands before the writes because
            // cellOf_ has no entry 56.
            if (slots_ == kMaxSlidingCells) Refuse("more than " + std::to_string(kMaxSlidingCells) + " sliding cells");
            slotOf_[cell] = int8_t(slots_);
            cellOf_[slots_] = int8_t(cell);
            ++slots_;
        }
    }
    if (holes != 1) Refuse(std::to_string(holes) + " Empty cells, not exactly one");
    fixedRails_ = rails_ & fixed_;
    // Translates cell numbers to slot numbers one set bit at a time; sliding &= sliding - 1 drops
    // the lowest bit just handled.
    for (uint64_t sliding = rails_ & ~fixed_; sliding; sliding &= sliding - 1)
        slidingRails_ |= Bit(slotOf_[std::countr_zero(sliding)]);
    start_ = IndexOf(level.start);
    finish_ = IndexOf(level.finish);
    // Every route holds both its ends, so gold bars there are passed without a search.
    goldPoints_ = gold_ & ~Bit(start_) & ~Bit(finish_);
    tunnel_ = std::popcount(mines_) == 2;
}

// The bounds test matters because an outside coordinate can index a real cell: with height 4, (0,
// 4) gives 4, which is (1, 0).
int32_t PlainBoard::CheckedIndex(GridCoord c) const {
    if (!Contains(c)) throw std::out_of_range("cell " + CellText(c) + " is not on the board");
    return IndexOf(c);
}

CellType PlainBoard::Type(GridCoord c) const {
    const int32_t cell = CheckedIndex(c);
    if (cell == hole_) return CellType::Empty;
    if (rails_ & Bit(cell)) return CellType::Rails;
    if (fixedStatic_ & Bit(cell)) return CellType::Static;
    return CellType::Movable;
}

CellExtraProperty PlainBoard::ExtraProperty(GridCoord c) const {
    const uint64_t bit = Bit(CheckedIndex(c));
    if (gold_ & bit) return CellExtraProperty::Gold;
    if (mines_ & bit) return CellExtraProperty::Mine;
    return CellExtraProperty::Normal;
}

bool PlainBoard::CanSlide(SwipeDirection direction) const {
    const GridCoord tile = Hole() - StepOf(direction);
    // Static ground and the tiles under gold bars and mines are all in fixed_.
    return Contains(tile) && !(fixed_ & Bit(IndexOf(tile)));
}

void PlainBoard::Slide(SwipeDirection direction) {
    const int32_t tile = IndexOf(Hole() - StepOf(direction));
    // The tile's bit is set and the hole's is clear, so flipping both moves the rails. A plain
    // tile changes neither mask; only the hole moves.
    if (rails_ & Bit(tile)) {
        rails_ ^= Bit(tile) | Bit(hole_);
        slidingRails_ ^= Bit(slotOf_[tile]) | Bit(slotOf_[hole_]);
    }
    hole_ = tile;
}

// With rails in slots 0 and 3 and the hole at cell 5, the key is 9 | 5 << 56.
BoardKey PlainBoard::Key() const { return {slidingRails_ | uint64_t(hole_) << kHoleShift}; }

// The key must come from a board with the same fixed cells, since slots are turned back into cells
// through this board's cellOf_. Both parts are masked, so bits a search keeps above the key are
// ignored.
void PlainBoard::Restore(BoardKey key) {
    slidingRails_ = key.bits & (Bit(kHoleShift) - 1);
    uint64_t rails = fixedRails_;
    for (uint64_t slots = slidingRails_; slots; slots &= slots - 1) rails |= Bit(cellOf_[std::countr_zero(slots)]);
    rails_ = rails;
    hole_ = int32_t(key.bits >> kHoleShift) & 63;
}

std::vector<Level::IntArray> PlainBoard::Columns() const {
    std::vector<Level::IntArray> columns(static_cast<size_t>(width_));
    for (int32_t x = 0; x < width_; ++x)
        for (int32_t z = 0; z < height_; ++z) columns[size_t(x)].ints.push_back(int32_t(Type({x, z})));
    return columns;
}

// ---- the completion test ----

uint64_t PlainBoard::Neighbours(uint64_t cells) const {
    // Without the row masks a vertical step would run into the next column: with height 4, cell 3
    // shifted up is cell 4, the bottom of column 1. Sideways steps past the last column are cut
    // off by cells_.
    return (((cells & ~topRow_) << 1) | ((cells & ~bottomRow_) >> 1) | ShiftUp(cells, height_) |
            ShiftDown(cells, height_)) &
           cells_;
}

uint64_t PlainBoard::Reach(uint64_t from, uint64_t blocked) const {
    // A step enters Rails cells only; the tunnel enters the other mine whatever it holds.
    const uint64_t open = rails_ & ~blocked;
    // The starting cells count as reached without being tested for rails. The set only grows
    // within 64 bits, so the loop ends.
    uint64_t reach = from;
    for (;;) {
        uint64_t next = reach | (Neighbours(reach) & open);
        if (tunnel_ && (next & mines_)) next |= mines_ & ~blocked;
        if (next == reach) return reach;
        reach = next;
    }
}

uint64_t PlainBoard::NextCells(int32_t cell, uint64_t visited) const {
    uint64_t next = Neighbours(Bit(cell)) & rails_;
    // This adds both mines, the current one included; it drops out again because callers keep
    // `cell` in `visited`.
    if (tunnel_ && (mines_ & Bit(cell))) next |= mines_;
    return next & ~visited;
}

bool PlainBoard::IsSolved() const {
    const uint64_t finish = Bit(finish_);
    const uint64_t start = Bit(start_);
    // Reach does not test the cell it starts from, so the finish needs its own check for rails.
    if (!(rails_ & finish)) return false;
    // Whatever the route must reach has to be reachable at all; without gold bars that is enough,
    // as any walk from the finish to the start contains a route that uses no cell twice.
    const uint64_t reach = Reach(finish, 0);
    if (!(reach & start) || (goldPoints_ & ~reach)) return false;
    return goldPoints_ == 0 || RouteOnFrom(finish_, finish, goldPoints_);
}

// `visited` and `goldLeft` are passed by value, so backing out of a branch needs no undoing. Each
// call adds a new cell to `visited`, which bounds the depth by the board's cells.
bool PlainBoard::RouteOnFrom(int32_t cell, uint64_t visited, uint64_t goldLeft) const {
    const uint64_t start = Bit(start_);
    for (uint64_t next = NextCells(cell, visited); next; next &= next - 1) {
        const int32_t step = std::countr_zero(next);
        const uint64_t bit = Bit(step);
        // A route ends at the start: it may not pass through it and come back.
        if (bit == start) {
            if (goldLeft == 0) return true;
            continue;
        }
        const uint64_t seen = visited | bit;
        const uint64_t left = goldLeft & ~bit;
        // Prune the branch as soon as the start or a gold bar still to pass is cut off.
        const uint64_t reach = Reach(bit, seen & ~bit);
        // The flood may reach the start and each gold bar by different ways, so passing this test
        // proves no route; the recursion decides.
        if (!(reach & start) || (left & ~reach)) continue;
        if (RouteOnFrom(step, seen, left)) return true;
    }
    return false;
}

}  // namespace Kelvane::Tools
