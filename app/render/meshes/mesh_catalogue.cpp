/*
 * Maps a mesh's name to the function that builds it, through one constant table. BuildMesh and
 * IsBuiltMesh both look names up with Find, so they agree on which names are known, and the list
 * of ids is derived from the same table at compile time. Nothing built is kept here: a lookup runs
 * its builder again on each call and hands the vertices to the caller.
 */
#include "app/render/meshes/mesh_catalogue.h"

#include <array>

#include "app/render/meshes/piece_meshes.h"

namespace Kelvane::App {
namespace {

using Build = MeshData (*)();

struct Entry {
    std::string_view id;
    Build build;
};

// Names shared by several skins (a rock is a rock in every palette) and the variants they use.
constexpr Entry kEntries[] = {
    {"tile", TileMesh},
    {"ground", GroundMesh},
    {"rail_bed", RailBedMesh},
    {"rails_Straight", [] { return RailsMesh(RailShapeMesh::Straight); }},
    {"rails_Turn", [] { return RailsMesh(RailShapeMesh::Turn); }},
    {"rails_Cross3", [] { return RailsMesh(RailShapeMesh::Cross3); }},
    {"rails_Cross4", [] { return RailsMesh(RailShapeMesh::Cross4); }},
    {"sleepers_Straight", [] { return SleepersMesh(RailShapeMesh::Straight); }},
    {"sleepers_Turn", [] { return SleepersMesh(RailShapeMesh::Turn); }},
    {"sleepers_Cross3", [] { return SleepersMesh(RailShapeMesh::Cross3); }},
    {"sleepers_Cross4", [] { return SleepersMesh(RailShapeMesh::Cross4); }},
    {"gold", GoldMesh},
    {"mine", MineMesh},
    {"cart", CartMesh},
    {"path_marker", PathMarkerMesh},
    {"hint_arrow", HintArrowMesh},
    {"flag_start", [] { return FlagMesh(false); }},
    {"flag_finish", [] { return FlagMesh(true); }},
    {"tree_round", RoundTreeMesh},
    {"tree_pine", PineTreeMesh},
    {"bush", [] { return BushMesh(false); }},
    {"bush_dry", [] { return BushMesh(true); }},
    {"rock", [] { return RockMesh(1.0f, false); }},
    {"rock_flat", [] { return RockMesh(0.55f, false); }},
    {"rock_snow", [] { return RockMesh(1.0f, true); }},
    {"cactus", CactusMesh},
    {"flowers", FlowersMesh},
    {"snowman", SnowmanMesh},
    {"stump", StumpMesh},
    {"pumpkin", PumpkinMesh},
    {"leaf_pile", LeafPileMesh},
    {"mushroom", [] { return MushroomMesh(false); }},
    {"mushroom_glow", [] { return MushroomMesh(true); }},
    {"lantern", LanternMesh},
    {"tent", TentMesh},
    {"campfire", CampfireMesh},
};

// Filled from kEntries by the compiler, so a new table row appears here without a second list to
// keep in step, and in the table's order.
constexpr std::array<std::string_view, std::size(kEntries)> kIds = [] {
    std::array<std::string_view, std::size(kEntries)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = kEntries[i].id;
    return ids;
}();

// A linear scan with an exact, case-sensitive match; were an id listed twice, the first row would
// win. The pointer stays valid because the table is static.
const Entry* Find(std::string_view id) {
    for (const Entry& entry : kEntries)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace

MeshData BuildMesh(std::string_view id) {
    const Entry* entry = Find(id);
    return entry ? entry->build() : FallbackMesh();
}

bool IsBuiltMesh(std::string_view id) { return Find(id) != nullptr; }

// The span views static storage, so a caller may keep it.
std::span<const std::string_view> BuiltMeshIds() { return kIds; }

}  // namespace Kelvane::App
