#include "store/upgrades/example_upgrade.h"

namespace Kelvane::Upgrades {

// Its stages' values are read where they are used; nothing to prepare.
void ExampleUpgrade::Initialise() {}

}  // namespace Kelvane::Upgrades
