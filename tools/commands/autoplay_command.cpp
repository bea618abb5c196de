// dunmoor-tool autoplay: plays the real game headless, each level by the solver's fewest swipes
// from its first touch to the load of the next one, and checks after every level that the index
// rose by one, that the coins rose by the game's reward and that the save file on disk says so.
//   autoplay [--levels N] [--save-dir DIR] [--seed S] [--report-memory]
// --levels N plays N levels (by default every shipped level once), from the level the save holds;
// without --save-dir the save lives in a fresh temporary folder, removed at the end. One line per
// level and a summary go to stdout; a failed check says what differed on stderr.
// --report-memory prints the resident memory, the sanitizer allocator's bytes (ASan builds), the
// pools' objects and the engine's objects at the start, after the first pass over the shipped
// levels and at the end, and fails when any of them grew after the first pass.
// Exit status: 0; 1 for a failed check or growth; 2 for bad arguments.
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../commands.h"
#include "scene/shipped_levels.h"
#include "tools/autoplay/autoplay_session.h"
#include "tools/commands/command_line.h"

namespace Kelvane::Tools {
namespace {

constexpr const char* kUsage =
    "usage: dunmoor-tool autoplay [--levels N] [--save-dir DIR] [--seed S] [--report-memory]\n";

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

AutoplayOptions ParseOptions(Arguments args) {
    AutoplayOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto value = [&] {
            if (i + 1 >= args.size()) throw UsageError(std::string(arg) + " needs a value");
            return args[++i];
        };
        if (arg == "--levels") {
            const std::string_view text = value();
            int32_t levels = 0;
            if (!ParseNumber(text, levels) || levels < 1)
                throw UsageError("--levels takes a number of levels, 1 or more, not '" + std::string(text) + "'");
            options.levels = levels;
        } else if (arg == "--save-dir") {
            options.saveDir = std::string(value());
            if (options.saveDir.empty()) throw UsageError("--save-dir needs a folder");
        } else if (arg == "--seed") {
            const std::string_view text = value();
            if (!ParseNumber(text, options.seed))
                throw UsageError("--seed takes a whole number, not '" + std::string(text) + "'");
        } else if (arg == "--report-memory") {
            options.reportMemory = true;
        } else {
            throw UsageError("unknown argument " + std::string(arg));
        }
    }
    return options;
}

}  // namespace

int RunAutoplayCommand(Arguments args) {
    AutoplayOptions options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "dunmoor-tool autoplay: %s\n%s", e.what(), kUsage);
        return 2;
    }
    std::vector<std::string_view> fileNames;
    for (const Dunmoor::ShippedLevelFile& file : Dunmoor::ShippedLevelFiles()) fileNames.push_back(file.fileName);
    return RunAutoplay(options, Dunmoor::ShippedLevels(), fileNames, stdout, stderr);
}

}  // namespace Kelvane::Tools
