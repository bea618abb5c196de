#pragma once
// A mesh as the renderer uploads it: a flat-shaded triangle list (every triangle has its own three
// vertices, which is what gives the low-poly facets), in the piece's own space with one cell one unit
// wide and y = 0 the top of a tile. World space is left-handed, so a triangle faces the side from
// which its corners run clockwise: its normal is cross(b - a, c - a).
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace Kelvane::App {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // A fixed colour laid over the material's: rgb and how much of it (0: the material's colour
    // alone, 1: the fixed colour alone). Trunks stay brown whatever green a skin gives its trees.
    Vec4 paint{0.0f};
    float glow = 0.0f;  // 0 lit, 1 shining by itself (lantern glass, the route marker)
};

// How a piece takes the light, and the soft shadow it leaves on what it stands on.
struct MeshLook {
    float specular = 0.0f;    // strength of the highlight
    float shininess = 16.0f;  // its tightness
    // Radius of the blob shadow in the piece's own units; 0 for pieces that lie flat.
    float shadowRadius = 0.0f;
    // Radius of the pool of light a self-lit piece casts round its foot, in its own units (drawn
    // only in a light that asks for it: a night); 0 for pieces that light nothing.
    float lightRadius = 0.0f;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle
    MeshLook look;

    size_t TriangleCount() const { return vertices.size() / 3; }
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
};

}  // namespace Kelvane::App
