#pragma once
// Every mesh the game names, built in code: the board's (the tile, the ground, the four rail shapes
// as rails_<Shape> and sleepers_<Shape>, the gold bar, the mine, the cart, the route marker, the
// hint's arrow and the flags at the start and finish) and the skins' scenery pieces. A name nobody built gets a plain
// neutral block, so a skin with a new piece still shows something where it stands.
#include <span>
#include <string_view>

#include "app/render/meshes/mesh_data.h"

namespace Kelvane::App {

// The height of a rail's running surface above a tile's top: where wheels and gold bars stand.
inline constexpr float kRailTop = 0.1f;

// A tile's top is y = 0; its sides go this far down, below the ground's top, so that the hole
// between tiles is a deep gap.
inline constexpr float kTileDepth = 1.2f;

MeshData BuildMesh(std::string_view id);

// Whether BuildMesh has a mesh of its own for the id (false: it gives the fallback).
bool IsBuiltMesh(std::string_view id);

// The ids with a mesh of their own.
std::span<const std::string_view> BuiltMeshIds();

}  // namespace Kelvane::App
