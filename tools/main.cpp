// dunmoor-tool: the project's command-line tools (save files, levels, headless play). Reached as ./dev tool ARGS...
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

// One row of the command table: main compares the first argument with `name` and hands `run` the
// arguments after it, while PrintUsage lists `usage`. The int that `run` returns becomes the exit
// status.
struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(Kelvane::Tools::Arguments);
};

// Rows print in this order; continuation lines carry four spaces to sit deeper than the two
// PrintUsage puts before each row.
constexpr Command kCommands[] = {
    {"save", "save dump FILE | save write JSON FILE", &Kelvane::Tools::RunSaveCommand},
    {"levels",
     "levels check [--all-routes] FILE... | levels solve [--limit STATES] FILE |\n"
     "    levels validate [--search-limit-ms MS] [--levels-dir DIR] [FILE...] |\n"
     "    levels generate --size WxH --gold N --mines 0|2 --min-moves K --seed S [--max-moves M] [--out FILE] |\n"
     "    levels stats [--levels-dir DIR] [FILE...]",
     &Kelvane::Tools::RunLevelsCommand},
    {"play",
     "play [--save-dir DIR] [--level N] [--seed S] [--ads always|never|slow|fail] [--trace]\n"
     "    left|right|up|down|tap:NAME|key:NAME|wait:SECONDS...",
     &Kelvane::Tools::RunPlayCommand},
    {"autoplay", "autoplay [--levels N] [--save-dir DIR] [--seed S] [--report-memory]",
     &Kelvane::Tools::RunAutoplayCommand},
};

int PrintUsage() {
    std::fprintf(stderr, "usage: dunmoor-tool COMMAND ARGS...\n");
    // A string_view promises no terminating null, so the length goes along as the precision, which
    // printf takes as an int.
    for (const Command& c : kCommands) std::fprintf(stderr, "  %.*s\n", int(c.usage.size()), c.usage.data());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return PrintUsage();
    for (const Command& c : kCommands) {
        if (c.name != args.front()) continue;
        try {
            // Drops the command name: `save dump FILE` reaches RunSaveCommand as `dump FILE`.
            return c.run(Kelvane::Tools::Arguments(args).subspan(1));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 1;
        }
    }
    // No name matched; an unknown command exits with 2, as an empty command line does.
    return PrintUsage();
}
