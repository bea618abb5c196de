// dunmoor-tool levels: check level files and solve them.
//   levels check [--all-routes] FILE...
// For each file, one line: "valid FILE: ..." with whether the board as the player receives it
// (itemsShuffled) is already solved and, when it is, the route the completion test returned,
// cells from finish to start; or "invalid " and the loader's message. With --all-routes every
// route the test picked from follows, one per line. Exits with 1 when a file is invalid.
//   levels solve [--limit STATES] FILE
// The fewest swipes that solve the board the player receives, searched breadth first over at
// most STATES distinct boards:
//   fewest moves for FILE: 3
//   moves: left down left          (as `dunmoor-tool play` takes them; "none" when already solved)
//   searched 57 boards in 0.001 s
// Exits with 1 and a "no solution for FILE ..." line when no solution exists or none was found
// within the limit, with 2 for bad arguments or a file that is not a level the solver can hold.
// With --answers ANSWERS the level's row in that answers file (tools/commands/level_answers.h) is
// written too, once it is solved.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../commands.h"
#include "level/level_file.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/random.h"
#include "tools/commands/level_answers.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {

namespace {

using Dunmoor::PathFinder;

constexpr const char* kUsage =
    "usage: dunmoor-tool levels check [--all-routes] FILE...\n"
    "       dunmoor-tool levels solve [--limit STATES] [--answers ANSWERS] FILE\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

std::string RouteText(const Pathfinder::Path& route) {
    std::string text;
    for (const Pathfinder::PathNode* node : route.pathNodes) {
        if (!text.empty()) text += ' ';
        text += '(';
        text += std::to_string(node->Coords().x);
        text += ", ";
        text += std::to_string(node->Coords().z);
        text += ')';
    }
    return text;
}

int RunCheck(Arguments args) {
    bool allRoutes = false;
    std::vector<std::string_view> files;
    for (std::string_view arg : args) {
        if (arg == "--all-routes") allRoutes = true;
        else files.push_back(arg);
    }
    if (files.empty()) return Usage();

    // The game's route search on the board as the board controller holds it, picking among equal
    // routes with the numbers a fresh engine's generator draws, one file after another.
    Random random;
    PathFinder finder(random);

    int exitCode = 0;
    for (std::string_view file : files) {
        std::optional<Dunmoor::Level> level;
        try {
            level = Dunmoor::LoadLevelFile(std::string(file));
        } catch (const Dunmoor::LevelFileError& e) {
            std::printf("invalid %s\n", e.what());
            exitCode = 1;
            continue;
        }
        const Dunmoor::BoardModel board = Dunmoor::BoardModel::AnyCells(*level);
        PathFinder::Route route;
        const bool solved = finder.IsLevelCompleted(*level, board, route);
        std::printf("valid %.*s: ", int(file.size()), file.data());
        if (!solved) {
            std::printf("itemsShuffled is not solved\n");
            continue;
        }
        std::printf("itemsShuffled is solved by %s\n", RouteText(*route).c_str());
        if (allRoutes)
            for (const PathFinder::Route& candidate : finder.CandidateRoutes())
                std::printf("  candidate %s\n", RouteText(*candidate).c_str());
    }
    return exitCode;
}

bool ParseLimit(std::string_view text, uint64_t& limit) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, limit);
    return error == std::errc() && stop == end && !text.empty() && limit > 0;
}

int RunSolve(Arguments args) {
    uint64_t limit = kDefaultStateLimit;
    std::string answers;
    std::vector<std::string_view> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--answers") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                std::fputs("levels solve: --answers takes the answers file to write the level's row to\n", stderr);
                return Usage();
            }
            answers = std::string(args[++i]);
            continue;
        }
        if (args[i] != "--limit") {
            files.push_back(args[i]);
            continue;
        }
        if (i + 1 == args.size() || !ParseLimit(args[i + 1], limit)) {
            std::fputs("levels solve: --limit takes a positive number of boards\n", stderr);
            return Usage();
        }
        ++i;
    }
    if (files.size() != 1) return Usage();
    const std::string file(files.front());

    std::optional<BoardModel> board;
    try {
        board.emplace(Dunmoor::LoadLevelFile(file));
    } catch (const Dunmoor::LevelFileError& e) {
        std::fprintf(stderr, "levels solve: invalid %s\n", e.what());
        return 2;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "levels solve: %s: %s\n", file.c_str(), e.what());
        return 2;
    }

    const Solution solution = Solve(*board, limit);
    switch (solution.outcome) {
        case Solution::Outcome::Solved:
            std::printf("fewest moves for %s: %zu\n", file.c_str(), solution.moves.size());
            std::printf("moves: %s\n", solution.moves.empty() ? "none" : MovesText(solution.moves).c_str());
            break;
        case Solution::Outcome::Unsolvable:
            std::printf("no solution for %s: none of the %llu boards the slides reach is solved\n", file.c_str(),
                        static_cast<unsigned long long>(solution.statesExplored));
            break;
        case Solution::Outcome::LimitReached:
            std::printf("no solution for %s within the limit of %llu boards\n", file.c_str(),
                        static_cast<unsigned long long>(limit));
            break;
    }
    std::printf("searched %llu boards in %.3f s\n", static_cast<unsigned long long>(solution.statesExplored),
                solution.seconds);
    if (solution.outcome != Solution::Outcome::Solved) return 1;
    if (!answers.empty()) {
        const std::string moves = solution.moves.empty() ? "none" : MovesText(solution.moves);
        if (const std::string error = WriteLevelAnswer(answers, file, solution.moves.size(), moves); !error.empty()) {
            std::fprintf(stderr, "levels solve: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote the row of %s to %s\n", file.c_str(), answers.c_str());
    }
    return 0;
}

}  // namespace

int RunLevelsCommand(Arguments args) {
    if (args.empty()) return Usage();
    if (args.front() == "check") return RunCheck(args.subspan(1));
    if (args.front() == "solve") return RunSolve(args.subspan(1));
    if (args.front() == "validate") return RunLevelsValidate(args.subspan(1));
    if (args.front() == "generate") return RunLevelsGenerate(args.subspan(1));
    if (args.front() == "stats") return RunLevelsStats(args.subspan(1));
    return Usage();
}

}  // namespace Kelvane::Tools
