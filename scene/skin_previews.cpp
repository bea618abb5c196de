#include "scene/skin_previews.h"

#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderer.h"
#include "scene/board_materials.h"
#include "scene/environment_skins.h"
#include "scene/skin_lighting.h"

namespace Kelvane::Dunmoor {

namespace {

struct PreviewMaterials {
    std::shared_ptr<Material> ground;
    std::shared_ptr<Material> path;
    std::shared_ptr<Material> statics;
    std::vector<std::shared_ptr<Material>> scenery;  // by the skin's scenery looks
    std::shared_ptr<Material> railMetal;
    std::shared_ptr<Material> railSleepers;
    std::shared_ptr<Material> gold;
};

// The diorama's side tiles that carry scenery, each taking the skin's next piece in turn.
struct SideCell {
    int x;
    int z;
};
constexpr SideCell kSceneryCells[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, 0}, {-1, 0}};
// Slightly larger than the three tiles, so the ground shows round the patch's edge.
constexpr float kGroundSize = 3.6f;

PreviewMaterials MakeMaterials(Engine& engine, const SkinLook& look, const BoardMaterials& board) {
    // Own materials, not the board's: the board's are recoloured by the live skin's fades,
    // and a preview keeps its skin's colours whichever skin is live.
    RenderRegistry& rendering = engine.Rendering();
    const std::string prefix = SkinPreviewName(look.name);
    PreviewMaterials materials;
    materials.ground = rendering.CreateMaterial(prefix + "Ground", Color::FromHex(look.ground));
    materials.path = rendering.CreateMaterial(prefix + "Path", Color::FromHex(look.path));
    materials.statics = rendering.CreateMaterial(prefix + "Static", Color::FromHex(look.statics));
    for (const SceneryLook& scenery : look.scenery)
        materials.scenery.push_back(rendering.CreateMaterial(prefix + scenery.name, Color::FromHex(scenery.rgb)));
    materials.railMetal = board.railMetal;
    materials.railSleepers = board.railSleepers;
    materials.gold = board.gold;
    return materials;
}

SceneObject& Piece(SceneObject& parent, std::string name, Vec3 position) {
    SceneObject& piece = parent.GetEngine().CreateObject(std::move(name), &parent);
    piece.GetTransform().SetLocalPosition(position);
    return piece;
}

void BuildDiorama(SceneObject& root, const SkinLook& look, const PreviewMaterials& materials) {
    // The preview camera sees only the copy's layer, so this is the light it films the skin in.
    root.AddComponent<SkinLighting>().light = look.light;
    // The ground mesh is a unit block with its top at +0.5: sunk so that its top lies just under
    // the tiles, as the board's ground strips lie.
    SceneObject& ground = Piece(root, "Ground", {0.0f, -0.52f, 0.0f});
    ground.GetTransform().SetLocalScale({kGroundSize, 1.0f, kGroundSize});
    AddRenderer(ground, "ground", materials.ground);

    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            const bool onTrack = x == 0;
            SceneObject& tile = Piece(root, onTrack ? "PathTile" : "StaticTile", {float(x), 0.0f, float(z)});
            AddRenderer(tile, "tile", onTrack ? materials.path : materials.statics);
            if (!onTrack) continue;
            SceneObject& rails = Piece(tile, "Rails", Vec3(0.0f));
            AddRenderer(rails, "rails_Straight", materials.railMetal);
            AddRenderer(Piece(rails, "Sleepers", Vec3(0.0f)), "sleepers_Straight", materials.railSleepers);
        }
    }
    AddRenderer(Piece(root, "Gold", {0.0f, 0.0f, 0.0f}), "gold", materials.gold);

    if (look.scenery.empty()) return;
    size_t next = 0;
    for (const SideCell& cell : kSceneryCells) {
        const size_t i = next++ % look.scenery.size();
        AddRenderer(Piece(root, look.scenery[i].name, {float(cell.x), 0.0f, float(cell.z)}), look.scenery[i].mesh,
                    materials.scenery[i]);
    }
}

}  // namespace

std::string SkinPreviewName(std::string_view skinName) { return std::string(skinName) + "Preview"; }

std::vector<const ObjectTemplate*> RegisterSkinPreviews(Engine& engine, const BoardMaterials& materials) {
    std::vector<const ObjectTemplate*> previews;
    for (const SkinLook& look : SkinLooks()) {
        ObjectTemplate preview;
        preview.name = SkinPreviewName(look.name);
        preview.build = [look, own = MakeMaterials(engine, look, materials)](SceneObject& root) {
            BuildDiorama(root, look, own);
        };
        previews.push_back(&engine.RegisterTemplate(std::move(preview)));
    }
    return previews;
}

}  // namespace Kelvane::Dunmoor
