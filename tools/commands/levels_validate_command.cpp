// dunmoor-tool levels validate [--search-limit-ms MS] [--levels-dir DIR] [FILE...]
// Everything a level must be before it ships (tools/validate/level_validator.h), for the files
// named or, without any, for every level file of content/levels (DIR, or found from the current
// folder upwards). One line per problem, "FILE: problem", then a summary:
//   validated 5 levels: all valid
//   2 problems in 1 of 5 levels
// Exits with 0 when every level is valid, 1 on any problem, 2 for bad arguments.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "../commands.h"
#include "tools/commands/command_line.h"
#include "tools/validate/level_validator.h"

namespace Kelvane::Tools {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: dunmoor-tool levels validate [--search-limit-ms MS] [--levels-dir DIR] [FILE...]\n";

int Usage(const char* problem) {
    std::fprintf(stderr, "levels validate: %s\n%s", problem, kUsage);
    return 2;
}

std::optional<double> ParseMillis(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty() || !(value > 0)) return std::nullopt;
    return value;
}

}  // namespace

int RunLevelsValidate(Arguments args) {
    ValidateOptions options;
    std::optional<fs::path> levelsDir;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--search-limit-ms" || arg == "--levels-dir") {
            if (i + 1 == args.size()) return Usage("--search-limit-ms and --levels-dir take a value");
            const std::string_view value = args[++i];
            if (arg == "--levels-dir") {
                levelsDir = fs::path(value);
                continue;
            }
            const std::optional<double> limit = ParseMillis(value);
            if (!limit) return Usage("--search-limit-ms takes a positive number of milliseconds");
            options.searchLimitMs = *limit;
        } else if (arg.starts_with("--")) {
            return Usage("unknown option");
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        if (!levelsDir) levelsDir = FindLevelsFolder();
        if (!levelsDir) return Usage("no content/levels here or above; name the files or give --levels-dir");
        files = LevelFilesOf(*levelsDir);
        if (files.empty()) return Usage(("no level file (*.json) in " + levelsDir->string()).c_str());
    } else if (levelsDir) {
        return Usage("--levels-dir stands for the files; give one or the other");
    }

    size_t problems = 0;
    size_t faultyLevels = 0;
    for (const std::string& file : files) {
        const std::vector<LevelProblem> found = ValidateLevelFile(file, options);
        for (const LevelProblem& problem : found) std::printf("%s: %s\n", file.c_str(), problem.c_str());
        problems += found.size();
        faultyLevels += !found.empty();
        std::fflush(stdout);
    }
    if (problems == 0) {
        std::printf("validated %zu levels: all valid\n", files.size());
        return 0;
    }
    std::printf("%zu problem%s in %zu of %zu levels\n", problems, problems == 1 ? "" : "s", faultyLevels, files.size());
    return 1;
}

}  // namespace Kelvane::Tools
