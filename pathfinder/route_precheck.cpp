#include "pathfinder/route_precheck.h"

#include <bit>

#include "level/level.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor {
namespace {

// A set of cells, one bit each, column by column as the playing field keeps them: bit
// x * height + z. Sixty-four cells fit; the game's boards are far smaller.
using CellSet = uint64_t;
constexpr int64_t kMaxCells = 64;

constexpr CellSet Bit(int32_t index) { return CellSet{1} << index; }

class RouteWalk {
public:
    RouteWalk(const Level& level, const BoardModel& field, int32_t stepBudget) : stepsLeft_(stepBudget) {
        width_ = level.size.x;
        height_ = level.size.z;
        if (width_ < 1 || height_ < 1 || int64_t(width_) * int64_t(height_) > kMaxCells) return;
        if (field.Width() != width_ || field.Height() != height_) return;
        if (!Inside(level.start) || !Inside(level.finish) || level.start == level.finish) return;
        start_ = IndexOf(level.start);
        finish_ = IndexOf(level.finish);

        int32_t mines = 0;
        CellSet mineCells = 0;
        for (int32_t x = 0; x < width_; ++x) {
            for (int32_t z = 0; z < height_; ++z) {
                const int32_t index = IndexOf({x, z});
                const CellSet cell = Bit(index);
                const GridCoord coords{x, z};
                board_ |= cell;
                if (z == 0) bottomRow_ |= cell;
                if (z == height_ - 1) topRow_ |= cell;
                if (field.Type(coords) == CellType::Rails) rails_ |= cell;
                if (field.IsMine(coords)) {
                    ++mines;
                    mineCells |= cell;
                }
                // A gold bar on the start or the finish is passed anyway.
                if (field.HasGoldBar(coords) && index != start_ && index != finish_) gold_ |= cell;
            }
        }
        // The tunnel joins exactly two mines. The search leaves out the tunnel between two
        // neighbouring mines when an ordinary step joins them already, which changes how often it
        // counts a route but never whether there is one, so the tunnel stands here for both.
        if (mines == 2) {
            tunnelA_ = mineCells & (~mineCells + 1);
            tunnelB_ = mineCells & ~tunnelA_;
        }
        modelled_ = true;
    }

    RoutePrecheck::Verdict Run() {
        if (!modelled_) return RoutePrecheck::Verdict::MaybeRoute;
        if (!(rails_ & Bit(finish_))) return RoutePrecheck::Verdict::NoRoute;
        return MayContinue(finish_, Bit(finish_), gold_) ? RoutePrecheck::Verdict::MaybeRoute
                                                         : RoutePrecheck::Verdict::NoRoute;
    }

    // Run, then walking on past the first route: its cells when it is the only one.
    RoutePrecheck::Look Count() {
        RoutePrecheck::Look look;
        if (!modelled_) return look;
        if (!(rails_ & Bit(finish_))) {
            look.verdict = RoutePrecheck::Verdict::NoRoute;
            return look;
        }
        route_.push_back(finish_);
        CountFrom(finish_, Bit(finish_), gold_);
        if (routes_ == 0 && !outOfSteps_) look.verdict = RoutePrecheck::Verdict::NoRoute;
        if (routes_ == 1 && !outOfSteps_)
            for (int32_t cell : onlyRoute_) look.onlyRoute.push_back({cell / height_, cell % height_});
        return look;
    }

private:
    bool Inside(GridCoord c) const { return c.x >= 0 && c.x < width_ && c.z >= 0 && c.z < height_; }
    int32_t IndexOf(GridCoord c) const { return c.x * height_ + c.z; }

    // The orthogonal neighbours inside the board of any of `cells`.
    CellSet Neighbours(CellSet cells) const {
        const CellSet up = (cells << 1) & ~bottomRow_;  // a column's top cell would wrap to the next column
        const CellSet down = (cells >> 1) & ~topRow_;
        const CellSet sideways = height_ < 64 ? (cells << height_) | (cells >> height_) : 0;
        return (up | down | sideways) & board_;
    }
    CellSet TunnelEnds(CellSet cells) const {
        return ((cells & tunnelA_) ? tunnelB_ : 0) | ((cells & tunnelB_) ? tunnelA_ : 0);
    }
    // Where one step of the search leads from any of `cells`: a neighbouring Rails cell, whatever
    // the cell left, or the tunnel's other end, whatever that is.
    CellSet Steps(CellSet cells) const { return (Neighbours(cells) & rails_) | TunnelEnds(cells); }

    // The cells a route from `cell` may still reach over `unused` ones. A route ends at the start,
    // so nothing is reached through it.
    CellSet Reach(int32_t cell, CellSet unused) const {
        CellSet reached = Bit(cell);
        for (CellSet frontier = reached; frontier;) {
            const CellSet next = Steps(frontier) & unused & ~reached;
            reached |= next;
            frontier = next & ~Bit(start_);
        }
        return reached;
    }

    // Whether every gold bar still to visit has a way in (from an unused cell or from `cell`, where
    // the route stands) and a different way out (to an unused cell).
    bool GoldBarsCanBePassed(int32_t cell, CellSet unused, CellSet goldLeft) const {
        for (CellSet rest = goldLeft; rest; rest &= rest - 1) {
            const CellSet gold = rest & (~rest + 1);
            const CellSet beside = Neighbours(gold);
            const CellSet tunnel = TunnelEnds(gold);
            const CellSet waysIn = (((gold & rails_) ? beside : 0) | tunnel) & (unused | Bit(cell));
            const CellSet waysOut = ((beside & rails_) | tunnel) & unused;
            if (!waysIn || !waysOut || std::popcount(waysIn | waysOut) < 2) return false;
        }
        return true;
    }

    // Whether a route standing on `cell` (not the start), having used `used` (the cell included)
    // and still to visit `goldLeft`, may go on to the start: false only when it surely cannot.
    // Running out of steps answers true, so the full search decides.
    bool MayContinue(int32_t cell, CellSet used, CellSet goldLeft) {
        if (--stepsLeft_ < 0) return true;
        const CellSet unused = board_ & ~used;
        const CellSet reached = Reach(cell, unused);
        if ((goldLeft | Bit(start_)) & ~reached) return false;
        // With no gold bar left, the way the flood fill reached the start is a route: it passes
        // unused cells only, each once, and the start last.
        if (!goldLeft) return true;
        if (!GoldBarsCanBePassed(cell, unused, goldLeft)) return false;
        // Gold bars are left, so the start would end the route too early.
        for (CellSet next = Steps(Bit(cell)) & unused & ~Bit(start_); next; next &= next - 1) {
            const int32_t step = std::countr_zero(next);
            if (MayContinue(step, used | Bit(step), goldLeft & ~Bit(step))) return true;
        }
        return false;
    }

    // MayContinue's walk, taken to the end of every route: it counts the routes from `cell` on (up
    // to two, where it stops) and keeps the first one's cells. A route with no gold bar left may
    // step onto the start, which ends it.
    void CountFrom(int32_t cell, CellSet used, CellSet goldLeft) {
        if (--stepsLeft_ < 0) {
            outOfSteps_ = true;
            return;
        }
        const CellSet unused = board_ & ~used;
        if ((goldLeft | Bit(start_)) & ~Reach(cell, unused)) return;
        if (goldLeft && !GoldBarsCanBePassed(cell, unused, goldLeft)) return;
        CellSet next = Steps(Bit(cell)) & unused;
        if (goldLeft) next &= ~Bit(start_);
        for (; next; next &= next - 1) {
            const int32_t step = std::countr_zero(next);
            route_.push_back(step);
            if (step == start_) {
                if (++routes_ == 1) onlyRoute_ = route_;
            } else {
                CountFrom(step, used | Bit(step), goldLeft & ~Bit(step));
            }
            route_.pop_back();
            if (routes_ > 1 || outOfSteps_) return;
        }
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t start_ = -1;
    int32_t finish_ = -1;
    CellSet board_ = 0;
    CellSet bottomRow_ = 0;
    CellSet topRow_ = 0;
    CellSet rails_ = 0;
    CellSet gold_ = 0;
    CellSet tunnelA_ = 0;  // the tunnel's ends, one cell each; none without a tunnel
    CellSet tunnelB_ = 0;
    int32_t stepsLeft_;
    bool modelled_ = false;
    // The counting walk's: the routes found so far, the cells of the one under way and of the first.
    int32_t routes_ = 0;
    bool outOfSteps_ = false;
    std::vector<int32_t> route_;
    std::vector<int32_t> onlyRoute_;
};

}  // namespace

RoutePrecheck::Verdict RoutePrecheck::Check(const Dunmoor::Level& level, const BoardModel& playground,
                                            int32_t stepBudget) {
    return RouteWalk(level, playground, stepBudget).Run();
}

RoutePrecheck::Look RoutePrecheck::LookForRoutes(const Dunmoor::Level& level, const BoardModel& playground,
                                                 int32_t stepBudget) {
    return RouteWalk(level, playground, stepBudget).Count();
}

}  // namespace Kelvane::Dunmoor
