/*
 * Checks a level and returns its problems as texts, an empty list when none was found.
 * ValidateLevelFile loads the file and passes the level to ValidateLevel, which runs LevelChecks
 * once. The record's shapes and values come first, because the later stages index and search the
 * boards without checking them again. Completion and Solvable then leave their findings in three
 * flags, which later stages read to skip pointless searches and repeated reports. Skins compares
 * the level with the store's skins, taken from ShippedStoreSkins when the options bring none.
 */
#include "tools/validate/level_validator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "level/cell_types.h"
#include "level/level_file.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/object_template.h"
#include "platform/engine/random.h"
#include "scene/board_pools.h"
#include "scene/store_catalogue.h"
#include "store/store_asset.h"
#include "tools/solver/board_names.h"
#include "tools/validate/route_search_cost.h"

namespace Kelvane::Tools {

namespace {

using Dunmoor::CellExtraProperty;
using Dunmoor::CellText;
using Dunmoor::CellType;
using Dunmoor::CellTypeName;
using Dunmoor::ExtraPropertyPiece;
using Dunmoor::Level;

static_assert(kMaxBoardWidth * kMaxBoardHeight == Dunmoor::BoardPoolSizes{}.cells,
              "the largest board a level may have is the one the cell pool is made for");

using Columns = std::vector<Level::IntArray>;

std::string SizeText(int32_t width, int32_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// Three significant digits in plain decimals: "0.0421", "1.5", "153", "1500", "0.000001".
std::string MillisText(double ms) {
    int decimals = 0;
    // The floor of log10 is the place of the first digit: 0.0421 gives -2 and so 4 decimals, 1.5
    // gives 0 and so 2 decimals, "1.50" before trimming. Zero is kept away from log10, and values
    // from 100 up need no decimals.
    if (ms > 0 && ms < 100) decimals = std::clamp(2 - int(std::floor(std::log10(ms))), 0, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, ms);
    std::string shown = text;
    // Zeros are trimmed only behind a decimal point; otherwise "1500" would shrink to "15".
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        // "2.00" has become "2." by now and ends as "2".
        if (shown.back() == '.') shown.pop_back();
    }
    return shown;
}

// The checks of one level, collecting problems; each stage runs only on what the stages before
// it found sound.
class LevelChecks {
public:
    LevelChecks(const Level& level, const ValidateOptions& options) : level_(level), options_(options) {}

    // The order is fixed: Solvable reads what Completion found, and SolvedLayoutReachable reads
    // the findings of both. The problems are moved out, so an object serves for one run.
    std::vector<LevelProblem> Run() {
        if (!Record()) return std::move(problems_);
        Completion();
        Solvable();
        SolvedLayoutReachable();
        Skins();
        if (options_.measureSearch) SearchCost();
        return std::move(problems_);
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    int32_t Width() const { return level_.size.x; }
    int32_t Height() const { return level_.size.z; }
    bool Inside(GridCoord c) const { return c.x >= 0 && c.z >= 0 && c.x < Width() && c.z < Height(); }
    // Unchecked indexing: the cell must be on the board and Shapes must have passed.
    static int32_t At(const Columns& columns, GridCoord c) { return columns[size_t(c.x)].ints[size_t(c.z)]; }
    CellType Type(const Columns& columns, GridCoord c) const { return CellType(At(columns, c)); }
    CellExtraProperty Extra(GridCoord c) const { return CellExtraProperty(At(level_.extraProps, c)); }

    // Visits column by column and bottom to top, which is also the order in which problems of
    // single cells are listed.
    template <class Visit>
    void EachCell(Visit visit) const {
        for (int32_t x = 0; x < Width(); ++x)
            for (int32_t z = 0; z < Height(); ++z) visit(GridCoord{x, z});
    }

    // ---- the record's invariants ----

    bool Record() {
        // Success is judged by whether the list grew, so checks such as Holes and Mines need no
        // result of their own, and one run reports as many faults as it can.
        const size_t before = problems_.size();
        Size();
        // Values indexes by the level's size and may run only after Shapes has passed, which the
        // short circuit ensures. The checks below read the numbers as enums and use them as array
        // indexes, so a bad value ends the record here. A wrong size alone does not.
        if (!Shapes() || !Values()) return false;
        for (auto [name, board] : Boards()) Holes(name, *board);
        RouteEnds();
        for (auto [name, board] : Boards()) Carriers(name, *board);
        Mines();
        SameTiles();
        return problems_.size() == before;
    }

    std::array<std::pair<std::string_view, const Columns*>, 2> Boards() const {
        return {{{"itemsShuffled", &level_.itemsShuffled}, {"items", &level_.items}}};
    }

    // At most one message: a board too wide and also too low is reported only as too large. A
    // negative side, unless the other side is too large, counts as too small.
    void Size() {
        const std::string size = "size " + SizeText(Width(), Height());
        if (Width() > kMaxBoardWidth || Height() > kMaxBoardHeight)
            Problem(size + " is larger than the largest board the game's pools are made for, " +
                    SizeText(kMaxBoardWidth, kMaxBoardHeight) + " (width x height)");
        else if (Width() < kMinBoardSide || Height() < kMinBoardSide)
            Problem(size + " is smaller than " + SizeText(kMinBoardSide, kMinBoardSide));
    }

    bool Shapes() {
        bool sound = true;
        const auto shape = [&](std::string_view name, const Columns& columns) {
            if (Width() < 0 || columns.size() != size_t(Width())) {
                Problem(std::string(name) + " has " + std::to_string(columns.size()) + " columns, but size.x is " +
                        std::to_string(Width()));
                sound = false;
                // With the wrong number of columns the rows are not compared. With the right
                // number, each column of the wrong height gets its own message.
                return;
            }
            for (size_t x = 0; x < columns.size(); ++x)
                if (Height() < 0 || columns[x].ints.size() != size_t(Height())) {
                    Problem(std::string(name) + " column " + std::to_string(x) + " has " +
                            std::to_string(columns[x].ints.size()) + " rows, but size.z is " +
                            std::to_string(Height()));
                    sound = false;
                }
        };
        shape("itemsShuffled", level_.itemsShuffled);
        shape("extraProps", level_.extraProps);
        shape("items", level_.items);
        return sound;
    }

    bool Values() {
        bool sound = true;
        const auto values = [&](std::string_view name, const Columns& columns, bool (*valid)(int32_t),
                                std::string_view what) {
            // Each bad cell is reported by itself, so a level can be corrected in one pass.
            EachCell([&](GridCoord c) {
                if (valid(At(columns, c))) return;
                Problem(std::string(name) + " cell " + CellText(c) + " holds " + std::to_string(At(columns, c)) +
                        ", not " + std::string(what));
                sound = false;
            });
        };
        for (auto [name, board] : Boards()) values(name, *board, &Dunmoor::IsCellType, "a cell type");
        values("extraProps", level_.extraProps, &Dunmoor::IsExtraProperty, "an extra property");
        return sound;
    }

    void Holes(std::string_view name, const Columns& board) {
        int32_t holes = 0;
        EachCell([&](GridCoord c) { holes += Type(board, c) == CellType::Empty; });
        if (holes == 0) Problem(std::string(name) + " has no Empty cell; a level has exactly one hole");
        if (holes > 1)
            Problem(std::string(name) + " has " + std::to_string(holes) + " Empty cells; a level has exactly one hole");
    }

    void RouteEnds() {
        const auto end = [&](std::string_view name, GridCoord cell, int32_t row, std::string_view rowName) {
            if (!Inside(cell)) {
                Problem(std::string(name) + " " + CellText(cell) + " lies outside the board");
                // Type below would index outside the columns, so an end off the board stops here.
                // An end on the wrong row goes on, as its cell can still be read.
                return;
            }
            if (cell.z != row)
                Problem(std::string(name) + " " + CellText(cell) + " is not on the " + std::string(rowName) +
                        " row (z = " + std::to_string(row) + ")");
            // The ends must be Rails in both layouts, so one wrong cell can give two messages.
            for (auto [boardName, board] : Boards())
                if (Type(*board, cell) != CellType::Rails)
                    Problem("the " + std::string(name) + " cell " + CellText(cell) + " is " +
                            std::string(CellTypeName(Type(*board, cell))) + " in " + std::string(boardName) +
                            "; it must be Rails");
        };
        end("start", level_.start, 0, "bottom");
        end("finish", level_.finish, Height() - 1, "top");
        if (level_.start == level_.finish) Problem("start and finish are the same cell " + CellText(level_.start));
    }

    // Extra properties are stored once for both layouts, so Record runs this for each of them: a
    // gold bar needs Rails under it before and after the shuffle.
    void Carriers(std::string_view name, const Columns& board) {
        EachCell([&](GridCoord c) {
            const CellExtraProperty extra = Extra(c);
            if (extra == CellExtraProperty::Normal || Type(board, c) == CellType::Rails) return;
            Problem(std::string(ExtraPropertyPiece(extra)) + " stands on the " +
                    std::string(CellTypeName(Type(board, c))) + " cell " + CellText(c) + " of " + std::string(name) +
                    "; gold bars and mines stand on Rails cells");
        });
    }

    void Mines() {
        int32_t mines = 0;
        EachCell([&](GridCoord c) { mines += Extra(c) == CellExtraProperty::Mine; });
        if (mines != 0 && mines != 2)
            Problem(std::to_string(mines) + (mines == 1 ? " mine" : " mines") +
                    "; a level has no mine or two, the ends of one tunnel");
    }

    // A shuffle slides tiles: the same tiles afterwards, and the ones that never slide where they were.
    void SameTiles() {
        // Indexed by the raw cell type, which is why Values must have passed.
        std::array<int32_t, 4> solved{}, shuffled{};
        std::string moved;
        EachCell([&](GridCoord c) {
            ++solved[size_t(At(level_.items, c))];
            ++shuffled[size_t(At(level_.itemsShuffled, c))];
            const CellType before = Type(level_.items, c);
            const CellType after = Type(level_.itemsShuffled, c);
            // Static in either layout is enough. If a Static tile at (1, 1) in items has traded
            // places with a Movable one at (2, 1), both cells are listed, although the tile counts
            // still agree.
            const bool fixed =
                before == CellType::Static || after == CellType::Static || Extra(c) != CellExtraProperty::Normal;
            if (fixed && before != after) moved += (moved.empty() ? "" : ", ") + CellText(c);
        });
        if (solved != shuffled) {
            const auto tiles = [](const std::array<int32_t, 4>& counts) {
                std::string text;
                // Empty is left out of the text. Both layouts have the same number of cells, so a
                // differing count of holes shows up in another count as well.
                for (CellType type : {CellType::Movable, CellType::Rails, CellType::Static})
                    text += (text.empty() ? "" : ", ") + std::to_string(counts[size_t(type)]) + " " +
                            std::string(CellTypeName(type));
                return text;
            };
            Problem("items and itemsShuffled hold different tiles (" + tiles(solved) + " against " + tiles(shuffled) +
                    "); a shuffle only moves tiles");
        }
        if (!moved.empty())
            Problem("tiles that cannot slide differ between items and itemsShuffled at " + moved +
                    "; a shuffle only moves sliding tiles");
    }

    // ---- what the game and the solver make of the boards ----

    // The game's own test, the route search, on the board as the board controller holds a level's.
    static bool GameSolved(const Level& level, const Columns& board) {
        // The test reads its board from itemsShuffled, so a copy of the level gets the wanted
        // layout put there; that lets the same call judge items too.
        Level arranged = level;
        arranged.itemsShuffled = board;
        Random random;
        Dunmoor::PathFinder finder(random);
        // The call needs somewhere to put a route; only its yes or no is used here.
        Dunmoor::PathFinder::Route route;
        return finder.IsLevelCompleted(arranged, BoardModel::AnyCells(arranged), route);
    }

    void Completion() {
        const bool solvedLayout = GameSolved(level_, level_.items);
        // Kept for the later stages: searching for a solution makes no sense on a board already
        // solved, nor does searching for slides back to a layout that is not solved.
        layoutSolved_ = solvedLayout;
        shuffledSolved_ = GameSolved(level_, level_.itemsShuffled);
        if (!solvedLayout) Problem("the solved layout (items) is not solved");
        if (shuffledSolved_)
            Problem("itemsShuffled is solved as the player receives it; a level needs at least one move");
        // The solver searches its own board; its answers mean something only where it agrees.
        try {
            // Both layouts are built in one try, so a board the solver refuses gives a single
            // message and no comparison. The later stages catch the same exception silently.
            const bool plainSolved = BoardModel(level_, LevelLayout::Solved).IsSolved();
            const bool plainShuffled = BoardModel(level_, LevelLayout::Shuffled).IsSolved();
            if (plainSolved != solvedLayout || plainShuffled != shuffledSolved_)
                Problem("the solver's board and the game's completion test disagree on whether it is solved");
        } catch (const std::invalid_argument& e) {
            Problem(std::string("the solver cannot hold the board: ") + e.what());
        }
    }

    void Solvable() {
        if (shuffledSolved_) return;  // said already; nothing to search for
        // An optional lets the board be built inside the try and still be used after it.
        std::optional<BoardModel> board;
        try {
            board.emplace(level_, LevelLayout::Shuffled);
        } catch (const std::invalid_argument&) {
            return;  // said by Completion
        }
        const Solution solution = Solve(*board, options_.solverStateLimit);
        // Reaching the limit sets the flag as well as a proof that no solution exists: either way
        // SolvedLayoutReachable does not start a second long search.
        if (solution.outcome != Solution::Outcome::Solved) unsolved_ = true;
        // Unsolvable is a finding about the level, while LimitReached below only says that the
        // search gave up; the two messages keep them apart.
        if (solution.outcome == Solution::Outcome::Unsolvable)
            Problem("unsolvable: none of the " + std::to_string(solution.statesExplored) +
                    " boards the slides reach is solved");
        if (solution.outcome == Solution::Outcome::LimitReached)
            Problem("no solution within " + std::to_string(options_.solverStateLimit) + " boards");
    }

    // Whether slides lead from the board as received back to the solved layout: a level made by
    // shuffling the solved layout always does, while a hand-edited one may have changed a tile the
    // hole can never reach. Breadth first from both ends a layer at a time, the smaller side first:
    // two searches of half the depth meet after a few thousand boards where one from an end alone
    // would visit millions.
    enum class Reach { Reached, Unreachable, LimitReached };
    // Slides can be undone by the opposite swipe, so searching outwards from `to` with ordinary
    // moves finds the boards that lead to it. Both boards need the same fixed cells, or their keys
    // could not be compared; SameTiles has made sure of that before this runs.
    static Reach SlidesReach(const BoardModel& from, const BoardModel& to, uint64_t stateLimit) {
        if (from.Key() == to.Key()) return Reach::Reached;
        std::unordered_set<BoardKey, BoardKeyHash> seen[2] = {{from.Key()}, {to.Key()}};
        std::vector<BoardKey> frontier[2] = {{from.Key()}, {to.Key()}};
        // One working board serves both sides, since Restore can load the keys of either.
        BoardModel board = from;
        while (!frontier[0].empty() && !frontier[1].empty()) {
            // Growing the smaller frontier keeps the layers small; on a tie the side of `from`
            // goes first.
            const int side = frontier[0].size() <= frontier[1].size() ? 0 : 1;
            std::vector<BoardKey> layer;
            for (BoardKey key : frontier[side]) {
                for (SwipeDirection swipe : kSwipeDirections) {
                    // Restored for each swipe, because the slide of the swipe before has changed
                    // the board.
                    board.Restore(key);
                    if (!board.CanSlide(swipe)) continue;
                    board.Slide(swipe);
                    const BoardKey next = board.Key();
                    // Looks in everything the other side has seen, not just its frontier, so a
                    // meeting is found whichever side has grown further.
                    if (seen[1 - side].count(next)) return Reach::Reached;
                    // The insert reports whether the key is new, so no board enters a layer twice.
                    if (seen[side].insert(next).second) layer.push_back(next);
                }
            }
            // Counted after a whole layer, so the total may pass the limit by that layer, and a
            // meeting found within it still counts as reached.
            if (seen[0].size() + seen[1].size() > stateLimit) return Reach::LimitReached;
            frontier[side] = std::move(layer);
        }
        // One side has run out of new boards without meeting the other. It has therefore seen all
        // it can reach, which makes this a proof and not a guess.
        return Reach::Unreachable;
    }

    void SolvedLayoutReachable() {
        // An unsolved layout, a board solved as received or one without a solution: said already.
        if (!layoutSolved_ || shuffledSolved_ || unsolved_) return;
        try {
            const BoardModel shuffled(level_, LevelLayout::Shuffled);
            const BoardModel solved(level_, LevelLayout::Solved);
            const Reach reach = SlidesReach(shuffled, solved, options_.solverStateLimit);
            if (reach == Reach::Unreachable)
                Problem(
                    "no slides lead from itemsShuffled to the solved layout (items); a shuffle is undone by slides");
            if (reach == Reach::LimitReached)
                Problem("no slides from itemsShuffled reach the solved layout (items) within " +
                        std::to_string(options_.solverStateLimit) + " boards");
        } catch (const std::invalid_argument&) {
            // said by Completion
        }
    }

    void Skins() {
        // Declared outside the try because `skins` below may refer to it until the function ends.
        StoreSkins shipped;
        if (!options_.storeSkins) {
            try {
                shipped = ShippedStoreSkins();
            } catch (const std::exception& e) {  // a store asset or skin catalogue the game would refuse too
                Problem(std::string("the store's skins cannot be read: ") + e.what());
                return;
            }
        }
        const StoreSkins& skins = options_.storeSkins ? *options_.storeSkins : shipped;
        // Gives null for a name the catalogue lacks, which the loop below reports as a problem of
        // its own.
        const auto find = [&](std::string_view name) -> const Dunmoor::SkinLook* {
            for (const Dunmoor::SkinLook& look : skins.catalogue)
                if (look.name == name) return &look;
            return nullptr;
        };
        // Every board is dressed with scenery around it, in the skin the player picked.
        for (const std::string& name : skins.sold) {
            const Dunmoor::SkinLook* look = find(name);
            if (!look) Problem("the store sells the skin " + name + ", which the skin catalogue does not have");
            else if (look->scenery.empty()) Problem("the store's skin " + name + " has no scenery");
        }
        bool hasStatic = false;
        // One layout is enough, since SameTiles has made sure that Static cells are the same in
        // both.
        EachCell([&](GridCoord c) { hasStatic |= Type(level_.itemsShuffled, c) == CellType::Static; });
        if (!hasStatic) return;
        for (const Dunmoor::SkinLook& look : skins.catalogue) {
            const bool sold = std::find(skins.sold.begin(), skins.sold.end(), look.name) != skins.sold.end();
            // Sold skins are passed over because the loop above has already reported those without
            // scenery.
            if (look.scenery.empty() && !sold)
                Problem("the skin " + look.name + " has no scenery for the level's Static cells");
        }
    }

    void SearchCost() {
        // The limit is given in milliseconds and the measuring works in microseconds, hence the
        // factor of 1000 here and the division below: a limit of 50 ms goes in as 50000.
        const RouteSearchCost cost =
            MeasureRouteSearchUntil(level_, options_.searchLimitMs * 1000, options_.searchBoards, options_.searchSeed);
        const double worstMs = cost.worstMicros / 1000;
        // A search that takes exactly the limit passes.
        if (worstMs > options_.searchLimitMs)
            Problem("route search takes " + MillisText(worstMs) + " ms on one of its boards (limit " +
                    MillisText(options_.searchLimitMs) + " ms)");
    }

    // Level and options are held by reference and must outlive the object; ValidateLevel builds
    // and runs it in one expression.
    const Level& level_;
    const ValidateOptions& options_;
    std::vector<LevelProblem> problems_;
    // Completion sets the first two flags and Solvable the third. They start false, so a stage
    // that returns early without setting its flag does not hold back the later ones.
    bool shuffledSolved_ = false;
    bool layoutSolved_ = false;
    bool unsolved_ = false;
};

}  // namespace

StoreSkins ShippedStoreSkins() {
    // The asset names templates the scene registers; only the names matter here, so every name
    // resolves to a stand-in carrying it.
    std::deque<ObjectTemplate> standIns;
    const auto find = [&](std::string_view name) -> const ObjectTemplate* {
        for (const ObjectTemplate& standIn : standIns)
            if (standIn.name == name) return &standIn;
        return &standIns.emplace_back(ObjectTemplate{std::string(name), nullptr});
    };
    const Store::StoreDatabase store =
        Store::ParseStoreAsset(Dunmoor::ShippedStoreAssetText(), Dunmoor::kStoreAssetFileName, find);
    StoreSkins skins;
    for (const Store::ProductData& product : store.products) {
        // A product without a template has no name to sell under, and the null test has to come
        // before the name is read below.
        if (product.isDummy || !product.productTemplate) continue;
        // at() throws for a tab number that does not exist; when called from Skins, that becomes a
        // problem text instead of ending the run.
        if (store.tabs.at(size_t(product.tabId)).type != Store::TabType::Environment) continue;
        skins.sold.push_back(product.productTemplate->name);
    }
    skins.catalogue = Dunmoor::SkinLooks();
    return skins;
}

std::vector<LevelProblem> ValidateLevel(const Level& level, const ValidateOptions& options) {
    return LevelChecks(level, options).Run();
}

// A LevelFileError becomes the only problem in the list, as there is no level to check; other
// exceptions pass to the caller.
std::vector<LevelProblem> ValidateLevelFile(const std::filesystem::path& file, const ValidateOptions& options) {
    Level level;
    try {
        level = Dunmoor::LoadLevelFile(file);
    } catch (const Dunmoor::LevelFileError& e) {
        std::string_view message = e.what();
        const std::string prefix = file.string() + ": ";
        // The caller knows the file, so its name is cut from the front: "a/b: no size" for the
        // file a/b comes back as "no size". A message without that prefix stays whole.
        if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
        return {std::string(message)};
    }
    return ValidateLevel(level, options);
}

}  // namespace Kelvane::Tools
