#pragma once
// Every subcommand of dunmoor-tool: takes the arguments after its name, returns the exit code.
#include <span>
#include <string_view>

namespace Kelvane::Tools {

using Arguments = std::span<const std::string_view>;

int RunSaveCommand(Arguments args);    // save dump FILE | save write JSON FILE
int RunLevelsCommand(Arguments args);  // levels check [--all-routes] FILE... | levels solve [--limit STATES] FILE
int RunPlayCommand(Arguments args);    // play [--save-dir DIR] [--level N] [--seed S] [--trace] ACTION...

}  // namespace Kelvane::Tools
