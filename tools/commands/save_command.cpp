#include <cstdio>

#include "../commands.h"

namespace Kelvane::Tools {

int RunSaveCommand(Arguments) {
    std::fprintf(stderr, "the save command is not built yet\n");
    return 1;
}

}  // namespace Kelvane::Tools
