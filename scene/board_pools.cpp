#include "scene/board_pools.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "scene/board_templates.h"

namespace Kelvane::Dunmoor {

// Tweens: the tween service links every tween on a pooled piece, or on any of its children (a
// cell's tile or rails), in the mode that kills it on deactivation, so a piece returned mid-tween
// is not moved by it after its next Get, and these pools need no setting for it.
void AddBoardPools(Engine& engine, const BoardTemplates& templates, const BoardPoolSizes& sizes) {
    PoolRegistry& pools = PoolRegistry::Of(engine);
    const auto add = [&](const ObjectTemplate& objectTemplate, int32_t size) {
        const ObjectTemplate& registered = engine.RegisterTemplate(objectTemplate);
        pools.AddPool(registered.name, registered, size, true);
    };
    add(templates.cell, sizes.cells);
    add(templates.goldItem, sizes.goldItems);
    add(templates.mineObject, sizes.mineObjects);
    add(templates.rails, sizes.rails);
}

}  // namespace Kelvane::Dunmoor
