#pragma once
// Builds the pieces' meshes out of a few solids: triangles and quads turned to face a given side,
// eight-cornered blocks, lofts of rings (columns, cones, balls, rounded slabs). Every face is turned
// outward by a hint, so a part is put together from its corners without minding their order.
#include <array>
#include <cstdint>
#include <vector>

#include "app/render/meshes/mesh_data.h"

namespace Kelvane::App {

using Ring = std::vector<Vec3>;

class MeshBuilder {
public:
    // What the next parts are coloured with: the material's colour, or a fixed one.
    MeshBuilder& Tinted();
    MeshBuilder& Painted(uint32_t rgb);
    MeshBuilder& Glowing(float glow);
    // Where the next parts go: their corners are taken through this placement.
    MeshBuilder& Place(const Mat4& placement);
    MeshBuilder& Unplaced() { return Place(Mat4(1.0f)); }

    // Faces the side `outward` points to; degenerate triangles are dropped.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
    // a, b, c, d in turn round the rim.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
    // A convex block: four bottom corners round the rim, then the four above them in the same order.
    void Block(const std::array<Vec3, 8>& corners);
    void Box(Vec3 min, Vec3 max);
    // Rings of equal point counts joined into a band; each end capped when asked. A ring of one
    // repeated point closes the band to a tip.
    void Loft(const std::vector<Ring>& rings, bool capFirst, bool capLast);
    // Upright columns and cones on a base centre; `topRadius` 0 makes a cone.
    void Column(Vec3 base, float radius, float topRadius, float height, int sides);
    void Ball(Vec3 centre, Vec3 radii, int sides, int stacks);

    MeshData Build(MeshLook look = {}) const;

private:
    Vec3 Placed(Vec3 p) const { return Vec3(placement_ * Vec4(p, 1.0f)); }
    void Emit(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);

    std::vector<MeshVertex> vertices_;
    Mat4 placement_{1.0f};
    Vec4 paint_{0.0f};
    float glow_ = 0.0f;
};

// A horizontal ring at height y: a rectangle of half-sizes (hx, hz) with corners rounded by
// `radius` in `segments` steps each, centred on (cx, cz).
Ring RoundedRectangle(float cx, float cz, float hx, float hz, float radius, int segments, float y);
// A horizontal circle (or ellipse) of `sides` points.
Ring Circle(Vec3 centre, float rx, float rz, int sides, float startDegrees = 0.0f);
// A placement: move, turn about +y (clockwise from above), scale.
Mat4 Placement(Vec3 position, float yawDegrees = 0.0f, Vec3 scale = Vec3(1.0f));

}  // namespace Kelvane::App
