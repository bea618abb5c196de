#include <cstdio>

#include "../commands.h"

namespace Kelvane::Tools {

int RunLevelsCommand(Arguments) {
    std::fprintf(stderr, "the levels command is not built yet\n");
    return 1;
}

}  // namespace Kelvane::Tools
