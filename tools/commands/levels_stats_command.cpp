// dunmoor-tool levels stats [--levels-dir DIR] [FILE...]: one row per level, as a markdown table,
// of what makes it hard to play and costly to test, then the totals:
//   | level | size | rails | gold | mines | fewest moves | solver ms | boards searched | route search ... |
//   | 0001-first-swipe.json | 3x3 | 4 | 0 | 0 | 1 | 0.0 | 2 | 0.0 / 1.5 |
//   ...
//   60 levels, 788 fewest moves in all, solved in 1.14 s in all.
//   Hardest: ..., Costliest route search: ...
// The route search's figures are the median and the worst microseconds of MeasureRouteSearch.
// Without files it takes every level of content/levels (DIR, or found from the current folder
// upwards). Times are wall-clock times of this machine: a release build gives the figures worth
// quoting. Exits with 1 when a file cannot be read as a level, 2 for bad arguments.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../commands.h"
#include "level/cell_types.h"
#include "level/level_file.h"
#include "tools/commands/command_line.h"
#include "tools/solver/board_names.h"
#include "tools/validate/route_search_cost.h"

namespace Kelvane::Tools {

namespace {

namespace fs = std::filesystem;
using Dunmoor::CellExtraProperty;
using Dunmoor::CellType;
using Dunmoor::Level;

constexpr const char* kUsage = "usage: dunmoor-tool levels stats [--levels-dir DIR] [FILE...]\n";

int Usage(const char* problem) {
    std::fprintf(stderr, "levels stats: %s\n%s", problem, kUsage);
    return 2;
}

int32_t CountCells(const std::vector<Level::IntArray>& columns, int32_t value) {
    int32_t count = 0;
    for (const Level::IntArray& column : columns)
        count += int32_t(std::count(column.ints.begin(), column.ints.end(), value));
    return count;
}

struct Row {
    std::string name;
    Solution solution;
    RouteSearchCost cost;
};

}  // namespace

int RunLevelsStats(Arguments args) {
    std::optional<fs::path> levelsDir;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--levels-dir") {
            if (i + 1 == args.size()) return Usage("--levels-dir takes a folder");
            levelsDir = std::string(args[++i]);
        } else if (args[i].starts_with("--")) {
            return Usage("unknown option");
        } else {
            files.emplace_back(args[i]);
        }
    }
    if (levelsDir && !files.empty()) return Usage("--levels-dir stands for the files; give one or the other");
    if (files.empty()) {
        if (!levelsDir) levelsDir = FindLevelsFolder();
        if (!levelsDir) return Usage("no content/levels here or above; name the files or give --levels-dir");
        files = LevelFilesOf(*levelsDir);
        if (files.empty()) return Usage("the levels folder holds no level file");
    }

    std::printf(
        "| level | size | rails | gold | mines | fewest moves | solver ms | boards searched | "
        "route search µs (median / worst) |\n");
    std::printf("| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    std::vector<Row> rows;
    int exitCode = 0;
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        Level level;
        try {
            level = Dunmoor::LoadLevelFile(file);
        } catch (const Dunmoor::LevelFileError& e) {
            std::printf("| %s | invalid: %s |\n", name.c_str(), e.what());
            exitCode = 1;
            continue;
        }
        Row row{name, Solve(BoardModel(level)), MeasureRouteSearch(level)};
        const bool solved = row.solution.outcome == Solution::Outcome::Solved;
        const std::string fewest = solved ? std::to_string(row.solution.moves.size())
                                   : row.solution.outcome == Solution::Outcome::Unsolvable ? "unsolvable"
                                                                                           : "beyond the limit";
        std::printf("| %s | %dx%d | %d | %d | %d | %s | %.1f | %llu | %.1f / %.1f |\n", name.c_str(), int(level.size.x),
                    int(level.size.z), int(CountCells(level.items, int32_t(CellType::Rails))),
                    int(CountCells(level.extraProps, int32_t(CellExtraProperty::Gold))),
                    int(CountCells(level.extraProps, int32_t(CellExtraProperty::Mine))), fewest.c_str(),
                    row.solution.seconds * 1000.0, static_cast<unsigned long long>(row.solution.statesExplored),
                    row.cost.medianMicros, row.cost.worstMicros);
        rows.push_back(std::move(row));
    }
    if (rows.empty()) return exitCode;

    size_t totalMoves = 0;
    double totalSolverSeconds = 0;
    const Row* hardest = nullptr;
    const Row* costliest = nullptr;
    for (const Row& row : rows) {
        totalSolverSeconds += row.solution.seconds;
        if (!costliest || row.cost.worstMicros > costliest->cost.worstMicros) costliest = &row;
        if (row.solution.outcome != Solution::Outcome::Solved) continue;
        totalMoves += row.solution.moves.size();
        if (!hardest || row.solution.moves.size() > hardest->solution.moves.size()) hardest = &row;
    }
    std::printf("\n%zu levels, %zu fewest moves in all, solved in %.2f s in all.\n", rows.size(), totalMoves,
                totalSolverSeconds);
    if (hardest)
        std::printf("Hardest: %s, %zu moves, solved in %.3f s over %llu boards.\n", hardest->name.c_str(),
                    hardest->solution.moves.size(), hardest->solution.seconds,
                    static_cast<unsigned long long>(hardest->solution.statesExplored));
    std::printf("Costliest route search: %s, %.1f µs on its slowest board (median %.1f µs).\n", costliest->name.c_str(),
                costliest->cost.worstMicros, costliest->cost.medianMicros);
    return exitCode;
}

}  // namespace Kelvane::Tools
