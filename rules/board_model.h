#pragma once
// The board of a level as a plain value: its cells, the hole, the start and the finish, the slide
// that moves a tile into the hole, and "completed?". It holds no scene and no pieces, so the game,
// the route search, the solver, the generator and the validator all play by this one set of rules;
// the game's cells show it and animate it.
//
// Usage:
//   BoardModel board(level);                       // itemsShuffled, as the player receives it
//   if (board.CanSlide(SwipeDirection::Left)) board.Slide(SwipeDirection::Left);
//   board.IsSolved();                              // the completion rule, without routes
//   PathFinder(random).IsLevelCompleted(level, board, route);   // the route itself
//
// The cells are numbered as the level files keep them, column by column and bottom to top
// (index = x * height + z), so a step up is +1 and a step right is +height.
//
// A compact board (at most kMaxCells cells, exactly one hole that carries nothing, the start and
// the finish on the board and apart, at most kMaxSlidingCells cells that tiles slide over) also
// has a state of two machine words that a search can slide, hash and restore millions of times:
// only two things change when tiles slide, where the hole is and which sliding tiles carry rails.
// Static ground and every tile with a gold bar or a mine never move, so the board keeps them once,
// and the state is a bit set of the cells holding a Rails tile plus the hole. Every board a level
// file may hold and the tools may ship is compact; AnyCells takes the others too (the route
// search's tests draw boards with several holes or none, and boards of any size).
//
// The completion rule: a route from the finish to the start over orthogonally adjacent Rails
// cells (and from one mine to the other when the board has exactly two) that passes every gold
// bar and uses no cell twice.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/cell_types.h"
#include "level/level.h"
#include "platform/engine/math.h"
#include "rules/swipe_direction.h"

namespace Kelvane::Dunmoor {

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

class BoardModel {
public:
    static constexpr int32_t kMaxCells = 64;
    // Cells whose tile can move, the hole's included; the key keeps one bit for each.
    static constexpr int32_t kMaxSlidingCells = 56;

    // A board a level may hold, which is always compact. Throws std::invalid_argument for one it
    // cannot hold: shapes that disagree with `size`, values outside their encodings, not exactly
    // one Empty cell, a gold bar or mine on the hole, start or finish outside the board or on the
    // same cell, more than kMaxCells cells or more than kMaxSlidingCells cells that tiles slide over.
    explicit BoardModel(const Level& level, LevelLayout layout = LevelLayout::Shuffled);
    // Any cells of the level's shape and encodings (std::invalid_argument otherwise): holes, gold
    // bars and mines anywhere, any size, start and finish anywhere. Compact when it can be.
    static BoardModel AnyCells(const Level& level, LevelLayout layout = LevelLayout::Shuffled);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(GridCoord c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < height_; }
    GridCoord Start() const { return start_; }
    GridCoord Finish() const { return finish_; }
    // The hole; a board without exactly one has none (std::logic_error).
    GridCoord Hole() const;
    bool HasOneHole() const { return holes_ == 1; }
    // Outside the board: std::out_of_range.
    CellType Type(GridCoord c) const { return types_[CheckedIndex(c)]; }
    CellExtraProperty ExtraProperty(GridCoord c) const { return extras_[CheckedIndex(c)]; }
    bool IsMine(GridCoord c) const { return ExtraProperty(c) == CellExtraProperty::Mine; }
    bool HasGoldBar(GridCoord c) const { return ExtraProperty(c) == CellExtraProperty::Gold; }

    // The game's move rule: the swipe moves the tile at hole - step, which must lie on the board,
    // be a plain or rails tile and carry neither a gold bar nor a mine. False without one hole.
    bool CanSlide(SwipeDirection direction) const;
    // Slides that tile into the hole, and the hole to where the tile was. Only after CanSlide.
    void Slide(SwipeDirection direction);

    // Whether IsSolved, Key and Restore may be asked (std::logic_error otherwise).
    bool IsCompact() const { return compact_; }
    // Whether the board is completed as the game decides it: some route exists. Allocates nothing.
    bool IsSolved() const;
    BoardKey Key() const;
    // Back to the board state of `key`, a key of this board's level.
    void Restore(BoardKey key);

    // The cell types column by column, as a level's itemsShuffled holds them.
    std::vector<Level::IntArray> Columns() const;

private:
    BoardModel(const Level& level, LevelLayout layout, bool anyCells);

    static uint64_t Bit(int32_t cell) { return uint64_t(1) << cell; }
    int32_t IndexOf(GridCoord c) const { return c.x * height_ + c.z; }
    GridCoord CoordOf(int32_t cell) const { return {cell / height_, cell % height_}; }
    size_t CheckedIndex(GridCoord c) const;
    void RequireCompact(const char* what) const;
    // Why the board cannot be compact, or nullptr when it can; then sets the compact state up.
    const char* MakeCompact();

    // The cells one orthogonal step away from any cell of `cells`.
    uint64_t Neighbours(uint64_t cells) const;
    // Every cell reachable from `from` by steps onto Rails cells and through the tunnel, never
    // entering `blocked`.
    uint64_t Reach(uint64_t from, uint64_t blocked) const;
    // The cells a route standing on `cell` may go to next, leaving out `visited`.
    uint64_t NextCells(int32_t cell, uint64_t visited) const;
    // Depth first from `cell`: can the route go on to the start through every cell of `goldLeft`?
    bool RouteOnFrom(int32_t cell, uint64_t visited, uint64_t goldLeft) const;

    // Every board: the cells by index, and where the hole is.
    int32_t width_ = 0;
    int32_t height_ = 0;
    GridCoord start_;
    GridCoord finish_;
    std::vector<CellType> types_;
    std::vector<CellExtraProperty> extras_;
    int32_t holes_ = 0;
    int32_t hole_ = -1;  // the hole's index when there is exactly one

    // A compact board's bit sets besides. What never changes: the cells whose tile stays put,
    // with their types and extra properties.
    bool compact_ = false;
    uint64_t cells_ = 0;      // one bit per cell of the board
    uint64_t topRow_ = 0;     // cells with z = height - 1
    uint64_t bottomRow_ = 0;  // cells with z = 0
    uint64_t fixed_ = 0;
    uint64_t fixedRails_ = 0;
    uint64_t gold_ = 0;        // every gold bar
    uint64_t goldPoints_ = 0;  // the gold bars a route must pass: those on neither start nor finish
    uint64_t mines_ = 0;
    bool tunnel_ = false;  // exactly two mines
    int32_t startIndex_ = 0;
    int32_t finishIndex_ = 0;
    // What slides change.
    uint64_t rails_ = 0;         // every cell holding a Rails tile, fixed ones included
    uint64_t slidingRails_ = 0;  // the same for the sliding tiles, by slot: the key's first part
    // The key numbers the cells tiles slide over (the hole's included) 0, 1, 2, ...:
    // slotOf_[cell] and cellOf_[slot].
    int8_t slotOf_[kMaxCells] = {};
    int8_t cellOf_[kMaxSlidingCells] = {};
    int32_t slots_ = 0;
};

}  // namespace Kelvane::Dunmoor
