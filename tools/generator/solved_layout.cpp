#include "tools/generator/solved_layout.h"

#include <algorithm>
#include <cstdlib>

#include "level/cell_types.h"

namespace Kelvane::Tools {

using Dunmoor::CellExtraProperty;
using Dunmoor::CellType;

namespace {

constexpr GridCoord kSteps[4] = {GridCoord::Up(), GridCoord::Down(), GridCoord::Left(), GridCoord::Right()};

// The share of the cells off the route that become static ground and decoy rails; the rest, but
// the hole, are plain tiles. Enough plain tiles that the hole can travel, few enough rails that
// the game's route search stays cheap on every board the player can reach.
constexpr double kStaticShare = 0.2;
constexpr double kDecoyShare = 0.1;
// Cells a route search may try before the draw is given up: a dead end of the random walk is
// cheap to leave, a hopeless target length is not.
constexpr int32_t kRouteSearchBudget = 20000;

int32_t Distance(GridCoord a, GridCoord b) { return std::abs(a.x - b.x) + std::abs(a.z - b.z); }

struct Cells {
    GridCoord size;
    std::vector<int8_t> type;   // CellType per cell, index x * height + z
    std::vector<int8_t> extra;  // CellExtraProperty per cell

    explicit Cells(GridCoord s)
        : size(s), type(size_t(s.x * s.z), int8_t(CellType::Movable)), extra(size_t(s.x * s.z), 0) {}
    bool Contains(GridCoord c) const { return c.x >= 0 && c.z >= 0 && c.x < size.x && c.z < size.z; }
    size_t Index(GridCoord c) const { return size_t(c.x * size.z + c.z); }
    CellType Type(GridCoord c) const { return CellType(type[Index(c)]); }
    bool Slides(GridCoord c) const {
        return Type(c) != CellType::Static && CellExtraProperty(extra[Index(c)]) == CellExtraProperty::Normal;
    }
};

// A random snake from `from` to `to` of between `shortest` and `longest` cells, by a depth-first
// walk in random order that gives up after kRouteSearchBudget cells.
class SnakeSearch {
public:
    SnakeSearch(GridCoord size, SeededRandom& random) : cells_(size), random_(random) {}

    std::optional<std::vector<GridCoord>> Find(GridCoord from, GridCoord to, int32_t shortest, int32_t longest) {
        to_ = to;
        shortest_ = shortest;
        longest_ = longest;
        budget_ = kRouteSearchBudget;
        onRoute_.assign(size_t(cells_.size.x * cells_.size.z), false);
        route_ = {from};
        onRoute_[cells_.Index(from)] = true;
        if (!Walk(from)) return std::nullopt;
        return route_;
    }

private:
    // Whether `cell` touches a route cell other than `from`, the one it would follow.
    bool TouchesRoute(GridCoord cell, GridCoord from) const {
        for (GridCoord step : kSteps) {
            const GridCoord n = cell + step;
            if (n != from && cells_.Contains(n) && onRoute_[cells_.Index(n)]) return true;
        }
        return false;
    }

    bool Walk(GridCoord cell) {
        if (cell == to_) return int32_t(route_.size()) >= shortest_;
        if (--budget_ < 0) return false;
        std::vector<GridCoord> steps(std::begin(kSteps), std::end(kSteps));
        random_.Shuffle(steps);
        for (GridCoord step : steps) {
            const GridCoord next = cell + step;
            if (!cells_.Contains(next) || onRoute_[cells_.Index(next)] || TouchesRoute(next, cell)) continue;
            if (int32_t(route_.size()) + 1 + Distance(next, to_) > longest_) continue;
            route_.push_back(next);
            onRoute_[cells_.Index(next)] = true;
            if (Walk(next)) return true;
            onRoute_[cells_.Index(next)] = false;
            route_.pop_back();
            if (budget_ < 0) return false;
        }
        return false;
    }

    Cells cells_;
    SeededRandom& random_;
    GridCoord to_;
    int32_t shortest_ = 0, longest_ = 0, budget_ = 0;
    std::vector<bool> onRoute_;
    std::vector<GridCoord> route_;
};

// Every cell the hole can reach over sliding tiles, from `hole`.
std::vector<bool> HoleReach(const Cells& cells, GridCoord hole) {
    std::vector<bool> seen(cells.type.size(), false);
    std::vector<GridCoord> open{hole};
    seen[cells.Index(hole)] = true;
    while (!open.empty()) {
        const GridCoord c = open.back();
        open.pop_back();
        for (GridCoord step : kSteps) {
            const GridCoord n = c + step;
            if (!cells.Contains(n) || seen[cells.Index(n)] || !cells.Slides(n)) continue;
            seen[cells.Index(n)] = true;
            open.push_back(n);
        }
    }
    return seen;
}

bool EveryTileSlides(const Cells& cells, GridCoord hole) {
    const std::vector<bool> reach = HoleReach(cells, hole);
    for (int32_t x = 0; x < cells.size.x; ++x)
        for (int32_t z = 0; z < cells.size.z; ++z)
            if (cells.Slides({x, z}) && !reach[cells.Index({x, z})]) return false;
    return true;
}

// Whether rails join `from` to `to` by ordinary steps, the tunnel left out.
bool RailsJoin(const Cells& cells, GridCoord from, GridCoord to) {
    std::vector<bool> seen(cells.type.size(), false);
    std::vector<GridCoord> open{from};
    seen[cells.Index(from)] = true;
    while (!open.empty()) {
        const GridCoord c = open.back();
        open.pop_back();
        if (c == to) return true;
        for (GridCoord step : kSteps) {
            const GridCoord n = c + step;
            if (!cells.Contains(n) || seen[cells.Index(n)] || cells.Type(n) != CellType::Rails) continue;
            seen[cells.Index(n)] = true;
            open.push_back(n);
        }
    }
    return false;
}

// Route indexes for the gold bars among `candidates`, preferring bars that are not next to each
// other on the route.
std::vector<size_t> PickGold(std::vector<size_t> candidates, int32_t count, SeededRandom& random) {
    random.Shuffle(candidates);
    std::vector<size_t> picked;
    for (int pass = 0; pass < 2 && int32_t(picked.size()) < count; ++pass) {
        for (size_t index : candidates) {
            if (int32_t(picked.size()) == count) break;
            if (std::find(picked.begin(), picked.end(), index) != picked.end()) continue;
            const bool besideOne = std::any_of(picked.begin(), picked.end(),
                                               [&](size_t other) { return index + 1 == other || other + 1 == index; });
            if (pass == 0 && besideOne) continue;
            picked.push_back(index);
        }
    }
    return picked;
}

}  // namespace

std::optional<SolvedLayout> MakeSolvedLayout(const LayoutRequest& request, SeededRandom& random) {
    const GridCoord size = request.size;
    const int32_t cellCount = size.x * size.z;
    const bool tunnel = request.mines == 2;
    const GridCoord start{random.Below(size.x), 0};
    const GridCoord finish{random.Below(size.x), size.z - 1};

    // The route needs its two ends, a cell for every gold bar and, with mines, the two mines and
    // at least one cell cut out between them.
    const int32_t needed = 2 + request.gold + (tunnel ? 3 : 0);
    const int32_t shortest = std::max(Distance(start, finish) + 1, needed);
    const int32_t longest = std::max(shortest, cellCount / 2);
    std::optional<std::vector<GridCoord>> snake =
        SnakeSearch(size, random).Find(finish, start, random.Between(shortest, (shortest + longest) / 2), longest);
    if (!snake) return std::nullopt;
    std::vector<GridCoord> route = *snake;

    Cells cells(size);
    for (GridCoord c : route) cells.type[cells.Index(c)] = int8_t(CellType::Rails);

    // The tunnel: a stretch of the route cut out, its two ends become the mines.
    if (tunnel) {
        const int32_t length = int32_t(route.size());
        const int32_t gap = random.Between(1, std::max(1, (length - request.gold - 4) / 2));
        // Mine A at index a >= 1, mine B at a + gap + 1 <= length - 2, room left for the gold.
        const int32_t lastA = length - 3 - gap;
        if (lastA < 1) return std::nullopt;
        const int32_t a = random.Between(1, lastA);
        const int32_t b = a + gap + 1;
        for (int32_t i = a + 1; i < b; ++i) cells.type[cells.Index(route[size_t(i)])] = int8_t(CellType::Movable);
        cells.extra[cells.Index(route[size_t(a)])] = int8_t(CellExtraProperty::Mine);
        cells.extra[cells.Index(route[size_t(b)])] = int8_t(CellExtraProperty::Mine);
        route.erase(route.begin() + a + 1, route.begin() + b);
    }

    std::vector<size_t> goldCandidates;
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (CellExtraProperty(cells.extra[cells.Index(route[i])]) == CellExtraProperty::Normal)
            goldCandidates.push_back(i);
    if (int32_t(goldCandidates.size()) < request.gold) return std::nullopt;
    for (size_t index : PickGold(goldCandidates, request.gold, random))
        cells.extra[cells.Index(route[index])] = int8_t(CellExtraProperty::Gold);

    // Around the route: one hole, then static ground and decoys, each only where it keeps every
    // sliding tile within the hole's reach and, with mines, the tunnel needed.
    std::vector<GridCoord> around;
    for (int32_t x = 0; x < size.x; ++x)
        for (int32_t z = 0; z < size.z; ++z)
            if (cells.Type({x, z}) != CellType::Rails) around.push_back({x, z});
    if (around.empty()) return std::nullopt;
    random.Shuffle(around);
    const GridCoord hole = around.back();
    around.pop_back();
    cells.type[cells.Index(hole)] = int8_t(CellType::Empty);
    if (!EveryTileSlides(cells, hole)) return std::nullopt;

    const auto target = [&](double share) { return int32_t(share * double(around.size() + 1)); };
    const int32_t statics = target(kStaticShare);
    const int32_t decoys = target(kDecoyShare);
    std::vector<GridCoord> plain;
    int32_t placed = 0;
    for (GridCoord c : around) {
        if (placed == statics) {
            plain.push_back(c);
            continue;
        }
        cells.type[cells.Index(c)] = int8_t(CellType::Static);
        if (EveryTileSlides(cells, hole)) {
            ++placed;
        } else {
            cells.type[cells.Index(c)] = int8_t(CellType::Movable);
            plain.push_back(c);
        }
    }
    placed = 0;
    for (GridCoord c : plain) {
        if (placed == decoys) break;
        cells.type[cells.Index(c)] = int8_t(CellType::Rails);
        if (tunnel && RailsJoin(cells, finish, start)) {
            cells.type[cells.Index(c)] = int8_t(CellType::Movable);
            continue;
        }
        ++placed;
    }

    SolvedLayout layout;
    layout.route = std::move(route);
    Dunmoor::Level& level = layout.level;
    level.size = size;
    level.start = start;
    level.finish = finish;
    for (int32_t x = 0; x < size.x; ++x) {
        std::vector<int32_t> types, extras;
        for (int32_t z = 0; z < size.z; ++z) {
            types.push_back(cells.type[cells.Index({x, z})]);
            extras.push_back(cells.extra[cells.Index({x, z})]);
        }
        level.items.emplace_back(std::move(types));
        level.extraProps.emplace_back(std::move(extras));
    }
    level.itemsShuffled = level.items;
    return layout;
}

}  // namespace Kelvane::Tools
