// dunmoor-tool levels generate: makes one level file.
//   levels generate --size WxH --gold N --mines 0|2 --min-moves K --seed S [--max-moves M] [--out FILE]
// The level goes to FILE, or to standard output; standard error gets the fewest moves, the moves
// themselves (as `dunmoor-tool play` takes them) and the times:
//   fewest moves: 12
//   moves: left down ...
//   searched 5231 boards in 0.002 s; generated in 0.031 s (1 layout)
// The same arguments always make the same file. Exits with 1 when no level meets the request
// (the message says why), with 2 for arguments that are missing or malformed.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "../commands.h"
#include "tools/commands/command_line.h"
#include "tools/generator/level_generator.h"
#include "tools/generator/level_writer.h"

namespace Kelvane::Tools {

namespace {

constexpr const char* kUsage =
    "usage: dunmoor-tool levels generate --size WxH --gold N --mines 0|2 --min-moves K --seed S\n"
    "                                    [--max-moves M] [--out FILE]\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "levels generate: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

bool ParseSize(std::string_view text, GridCoord& size) {
    const size_t by = text.find('x');
    return by != std::string_view::npos && ParseNumber(text.substr(0, by), size.x) &&
           ParseNumber(text.substr(by + 1), size.z);
}

}  // namespace

int RunLevelsGenerate(Arguments args) {
    GenerateRequest request;
    std::optional<std::string> out;
    bool size = false, gold = false, mines = false, minMoves = false, seed = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (i + 1 == args.size()) return Usage(std::string(option) + " needs a value");
        const std::string_view value = args[++i];
        bool parsed = true;
        if (option == "--size") parsed = size = ParseSize(value, request.size);
        else if (option == "--gold") parsed = gold = ParseNumber(value, request.gold);
        else if (option == "--mines") parsed = mines = ParseNumber(value, request.mines);
        else if (option == "--min-moves") parsed = minMoves = ParseNumber(value, request.minMoves);
        else if (option == "--seed") parsed = seed = ParseNumber(value, request.seed);
        else if (option == "--max-moves") parsed = ParseNumber(value, request.maxMoves.emplace());
        else if (option == "--out") out = std::string(value);
        else return Usage("unknown option " + std::string(option));
        if (!parsed) return Usage(std::string(option) + " cannot take " + std::string(value));
    }
    if (!size || !gold || !mines || !minMoves || !seed)
        return Usage("--size, --gold, --mines, --min-moves and --seed are all needed");

    const auto began = std::chrono::steady_clock::now();
    GeneratedLevel generated;
    try {
        generated = GenerateLevel(request);
    } catch (const GenerateError& e) {
        std::fprintf(stderr, "levels generate: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const std::string text = LevelFileText(generated.level);
    if (out) {
        std::ofstream file(*out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::fprintf(stderr, "levels generate: %s: cannot be written\n", out->c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    std::fprintf(stderr, "fewest moves: %zu\nmoves: %s\n", generated.moves.size(), MovesText(generated.moves).c_str());
    std::fprintf(stderr, "searched %llu boards in %.3f s; generated in %.3f s (%d layout%s)\n",
                 static_cast<unsigned long long>(generated.statesExplored), generated.solveSeconds, seconds,
                 int(generated.attempts), generated.attempts == 1 ? "" : "s");
    return 0;
}

}  // namespace Kelvane::Tools
