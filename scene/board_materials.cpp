/*
 * Turns a fixed list of names and hex colours into materials held by the render registry's shared
 * pointers. One helper makes the opaque ones; the material that starts clear is created directly.
 */
#include "scene/board_materials.h"

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/render_registry.h"

namespace Kelvane::Dunmoor {

BoardMaterials BoardMaterials::Make(Engine& engine) {
    RenderRegistry& rendering = engine.Rendering();
    // Transparency follows alpha: the default 1.0 gives an opaque material, while 0.5 would give a
    // transparent one.
    const auto make = [&](const char* name, uint32_t rgb, float alpha = 1.0f) {
        return rendering.CreateMaterial(name, Color::FromHex(rgb, alpha), alpha < 1.0f);
    };
    BoardMaterials materials;
    materials.groundStrip = make("Ground", 0x6b8e4e);
    materials.ground = make("StaticCell", 0x587a3e);
    materials.path = make("Path", 0xc9a66b);
    // Transparent whatever its alpha: the fades take it from opaque ground to clear and back.
    materials.invisible = rendering.CreateMaterial("Invisible", Color::FromHex(0x6b8e4e, 0.0f), true);
    // Same colour as StaticCell but a separate material, so recolouring one leaves the other as it
    // was.
    materials.staticGround = make("StaticGround", 0x587a3e);
    // Shared constants, because the skin rules judge paths against these colours.
    materials.railMetal = make("RailMetal", kRailMetalRgb);
    materials.railSleepers = make("RailSleepers", kRailSleepersRgb);
    materials.gold = make("Gold", kGoldRgb);
    materials.mine = make("Mine", 0x3a2f2a);
    materials.cart = make("Cart", 0xb8432f);
    materials.pathMarker = make("PathMarker", 0xfff3c4);
    materials.guide = make("Guide", 0xffffff);
    return materials;
}

}  // namespace Kelvane::Dunmoor
