#pragma once
// The builders behind the mesh catalogue, one per piece: the board's in board_meshes.cpp, the
// scenery's in scenery_meshes.cpp.
#include "app/render/meshes/mesh_data.h"

namespace Kelvane::App {

enum class RailShapeMesh { Straight, Turn, Cross3, Cross4 };

MeshData TileMesh();
MeshData GroundMesh();
MeshData RailBedMesh();
MeshData RailsMesh(RailShapeMesh shape);
MeshData SleepersMesh(RailShapeMesh shape);
MeshData GoldMesh();
MeshData MineMesh();
MeshData CartMesh();
MeshData PathMarkerMesh();
MeshData HintArrowMesh();
MeshData FlagMesh(bool finish);

MeshData RoundTreeMesh();
MeshData PineTreeMesh();
MeshData BushMesh(bool dry);
MeshData RockMesh(float flatness, bool snowCap);
MeshData CactusMesh();
MeshData FlowersMesh();
MeshData SnowmanMesh();
MeshData StumpMesh();
MeshData PumpkinMesh();
MeshData LeafPileMesh();
MeshData MushroomMesh(bool glowing);
MeshData LanternMesh();
MeshData TentMesh();
MeshData CampfireMesh();
MeshData FallbackMesh();

}  // namespace Kelvane::App
