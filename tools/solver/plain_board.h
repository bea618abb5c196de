#pragma once
// A level's board as a plain value for the content tools: no scene, no pieces, a state of two
// machine words that a search can slide, hash and restore millions of times.
//
// Only two things change when tiles slide: where the hole is and which of the sliding tiles carry
// rails. Static ground and every tile with a gold bar or a mine never move, so the board keeps
// them once, and the state is a bit set of the cells holding a Rails tile plus the hole. The
// cells are numbered as the level files keep them, column by column and bottom to top
// (index = x * height + z), so a step up is +1 and a step right is +height.
//
// The completion test is the game's rule, decided without enumerating routes: a route from the
// finish to the start over orthogonally adjacent Rails cells (and from one mine to the other
// when the level has exactly two) that passes every gold bar and uses no cell twice.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/cell_types.h"
#include "level/level.h"
#include "platform/engine/math.h"
#include "tools/solver/swipe_direction.h"

namespace Kelvane::Tools {

// Which of a level's two boards to take.
enum class LevelLayout : int32_t {
    Shuffled = 0,  // itemsShuffled, as the player receives it
    Solved = 1,    // items, the layout the board was shuffled from
};

// One board state of a level; equal keys of boards of the same level are equal boards. It takes
// kBits bits: the rails tiles over the cells that tiles slide over, then the hole's cell. The bits
// above are always clear, free for a search's own use.
struct BoardKey {
    static constexpr int32_t kBits = 62;
    uint64_t bits = 0;
    friend bool operator==(const BoardKey&, const BoardKey&) = default;
};

struct BoardKeyHash {
    size_t operator()(const BoardKey& key) const {
        // The finaliser of splitmix64: nearby keys (one rail moved) land far apart.
        uint64_t h = key.bits;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
        return size_t(h ^ (h >> 31));
    }
};

class PlainBoard {
public:
    static constexpr int32_t kMaxCells = 64;
    // Cells whose tile can move, the hole's included; the key keeps one bit for each.
    static constexpr int32_t kMaxSlidingCells = 56;

    // Throws std::invalid_argument for a board it cannot hold: shapes that disagree with `size`,
    // values outside their encodings, not exactly one Empty cell, a gold bar or mine on the hole,
    // start or finish outside the board or on the same cell, more than kMaxCells cells or more
    // than kMaxSlidingCells cells that tiles slide over.
    explicit PlainBoard(const Dunmoor::Level& level, LevelLayout layout = LevelLayout::Shuffled);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    GridCoord Hole() const { return CoordOf(hole_); }
    GridCoord Start() const { return CoordOf(start_); }
    GridCoord Finish() const { return CoordOf(finish_); }
    bool Contains(GridCoord c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < height_; }
    // Outside the board: std::out_of_range.
    Dunmoor::CellType Type(GridCoord c) const;
    Dunmoor::CellExtraProperty ExtraProperty(GridCoord c) const;

    // The game's move rule: the swipe moves the tile at hole - step, which must lie on the board,
    // be a plain or rails tile and carry neither a gold bar nor a mine.
    bool CanSlide(SwipeDirection direction) const;
    // Slides that tile into the hole, and the hole to where the tile was. Only after CanSlide.
    void Slide(SwipeDirection direction);

    // Whether the board is solved as the game decides it. Allocates nothing.
    bool IsSolved() const;

    BoardKey Key() const;
    // Back to the board state of `key`, a key of this board's level.
    void Restore(BoardKey key);

    // The cell types column by column, as a level's itemsShuffled holds them.
    std::vector<Dunmoor::Level::IntArray> Columns() const;

private:
    static uint64_t Bit(int32_t cell) { return uint64_t(1) << cell; }
    int32_t IndexOf(GridCoord c) const { return c.x * height_ + c.z; }
    GridCoord CoordOf(int32_t cell) const { return {cell / height_, cell % height_}; }
    int32_t CheckedIndex(GridCoord c) const;

    // The cells one orthogonal step away from any cell of `cells`.
    uint64_t Neighbours(uint64_t cells) const;
    // Every cell reachable from `from` by steps onto Rails cells and through the tunnel, never
    // entering `blocked`.
    uint64_t Reach(uint64_t from, uint64_t blocked) const;
    // The cells a route standing on `cell` may go to next, leaving out `visited`.
    uint64_t NextCells(int32_t cell, uint64_t visited) const;
    // Depth first from `cell`: can the route go on to the start through every cell of `goldLeft`?
    bool RouteOnFrom(int32_t cell, uint64_t visited, uint64_t goldLeft) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    uint64_t cells_ = 0;      // one bit per cell of the board
    uint64_t topRow_ = 0;     // cells with z = height - 1
    uint64_t bottomRow_ = 0;  // cells with z = 0

    // What never changes: the cells whose tile stays put, with their types and extra properties.
    uint64_t fixed_ = 0;
    uint64_t fixedRails_ = 0;
    uint64_t fixedStatic_ = 0;
    uint64_t gold_ = 0;        // every gold bar
    uint64_t goldPoints_ = 0;  // the gold bars a route must pass: those on neither start nor finish
    uint64_t mines_ = 0;
    bool tunnel_ = false;  // exactly two mines
    int32_t start_ = 0;
    int32_t finish_ = 0;

    // What slides change.
    uint64_t rails_ = 0;         // every cell holding a Rails tile, fixed ones included
    uint64_t slidingRails_ = 0;  // the same for the sliding tiles, by slot: the key's first part
    int32_t hole_ = 0;

    // The key numbers the cells tiles slide over (the hole's included) 0, 1, 2, ...:
    // slotOf_[cell] and cellOf_[slot].
    int8_t slotOf_[kMaxCells] = {};
    int8_t cellOf_[kMaxSlidingCells] = {};
    int32_t slots_ = 0;
};

}  // namespace Kelvane::Tools
