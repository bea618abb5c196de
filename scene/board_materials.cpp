#include "scene/board_materials.h"

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/render_registry.h"

namespace Kelvane::Dunmoor {

BoardMaterials BoardMaterials::Make(Engine& engine) {
    RenderRegistry& rendering = engine.Rendering();
    const auto make = [&](const char* name, uint32_t rgb, float alpha = 1.0f) {
        return rendering.CreateMaterial(name, Color::FromHex(rgb, alpha), alpha < 1.0f);
    };
    BoardMaterials materials;
    materials.ground = make("Ground", 0x6b8e4e);
    materials.path = make("Path", 0xc9a66b);
    materials.staticGround = make("StaticGround", 0x587a3e);
    materials.invisible = make("Invisible", 0xffffff, 0.0f);
    materials.gold = make("Gold", 0xf2c230);
    materials.mine = make("Mine", 0x3a2f2a);
    return materials;
}

}  // namespace Kelvane::Dunmoor
