#pragma once
// Every subcommand of dunmoor-tool: takes the arguments after its name, returns the exit code.
#include <span>
#include <string_view>

namespace Kelvane::Tools {

using Arguments = std::span<const std::string_view>;

int RunSaveCommand(Arguments args);    // save dump FILE | save write JSON FILE
int RunLevelsCommand(Arguments args);  // levels check | solve | validate | generate | stats
int RunPlayCommand(Arguments args);    // play [--save-dir DIR] [--level N] [--seed S] [--ads MODE] [--trace] ACTION...
int RunAutoplayCommand(Arguments args);  // autoplay [--levels N] [--save-dir DIR] [--seed S] [--report-memory]

// The levels subcommands that live in files of their own.
int RunLevelsValidate(Arguments args);  // levels validate [--search-limit-ms MS] [--levels-dir DIR] [FILE...]
int RunLevelsGenerate(Arguments args);  // levels generate --size WxH --gold N --mines 0|2 --min-moves K --seed S ...
int RunLevelsStats(Arguments args);     // levels stats [--levels-dir DIR] [FILE...]

}  // namespace Kelvane::Tools
