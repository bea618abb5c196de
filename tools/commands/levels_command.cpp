// dunmoor-tool levels: check level files.
//   levels check [--all-routes] FILE...
// For each file, one line: "valid FILE: ..." with whether the board as the player receives it
// (itemsShuffled) is already solved and, when it is, the route the completion test returned,
// cells from finish to start; or "invalid " and the loader's message. With --all-routes every
// route the test picked from follows, one per line. Exits with 1 when a file is invalid.
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "../commands.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level/level_file.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/engine.h"
#include "scene/board_assembly.h"

namespace Kelvane::Tools {

namespace {

using Dunmoor::PathFinder;

constexpr const char* kUsage = "usage: dunmoor-tool levels check [--all-routes] FILE...\n";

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

}  // namespace

int RunLevelsCommand(Arguments args) {
    if (args.empty() || args.front() != "check") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool allRoutes = false;
    std::vector<std::string_view> files;
    for (std::string_view arg : args.subspan(1)) {
        if (arg == "--all-routes") allRoutes = true;
        else files.push_back(arg);
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // A headless scene to set the boards up in, as the game would: the pools first, which the
    // board controller looks up when it wakes.
    Engine engine;
    Dunmoor::BoardAssembly board(engine);
    engine.CreateObject("LevelController").AddComponent<Dunmoor::LevelController>();
    std::deque<Dunmoor::Level> levels;  // the cells keep pointing at their level

    int exitCode = 0;
    for (std::string_view file : files) {
        try {
            levels.push_back(Dunmoor::LoadLevelFile(std::string(file)));
        } catch (const Dunmoor::LevelFileError& e) {
            std::printf("invalid %s\n", e.what());
            exitCode = 1;
            continue;
        }
        const Dunmoor::Level& level = levels.back();
        board.ReturnAll();
        Dunmoor::PlayingField field(level, board.Pieces());
        PathFinder::Route route;
        const bool solved = PathFinder::IsLevelCompleted(level, field, route);
        std::printf("valid %.*s: ", int(file.size()), file.data());
        if (!solved) {
            std::printf("itemsShuffled is not solved\n");
            continue;
        }
        std::printf("itemsShuffled is solved by %s\n", RouteText(*route).c_str());
        if (allRoutes)
            for (const PathFinder::Route& candidate : PathFinder::CandidateRoutes())
                std::printf("  candidate %s\n", RouteText(*candidate).c_str());
    }
    return exitCode;
}

}  // namespace Kelvane::Tools
