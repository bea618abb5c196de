/*
 * Builds flat-shaded triangle lists from simple solids. Column and Ball make rings for Loft, Box
 * makes corners for Block, and these go through Quad and Triangle down to Emit, which alone adds
 * vertices. Paint, glow and placement are state read at that moment, so they must be set before
 * the part they are meant for and stay in force until changed.
 */
#include "app/render/meshes/mesh_builder.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Kelvane::App {
namespace {

constexpr float kPi = 3.14159265f;

Vec3 Centre(const Ring& ring) {
    Vec3 sum(0.0f);
    for (const Vec3& p : ring) sum += p;
    return ring.empty() ? sum : sum / float(ring.size());
}

}  // namespace

// Starts from the first vertex, not from zero, so the origin is not drawn into the bounds of a
// mesh that lies away from it. An empty mesh gives the origin for both bounds.
Vec3 MeshData::BoundsMin() const {
    if (vertices.empty()) return Vec3(0.0f);
    Vec3 low = vertices.front().position;
    for (const MeshVertex& v : vertices) low = glm::min(low, v.position);
    return low;
}

Vec3 MeshData::BoundsMax() const {
    if (vertices.empty()) return Vec3(0.0f);
    Vec3 high = vertices.front().position;
    for (const MeshVertex& v : vertices) high = glm::max(high, v.position);
    return high;
}

// The fourth paint value is the share of fixed colour laid over the material's: 0 here, 1 in
// Painted. Neither touches the glow.
MeshBuilder& MeshBuilder::Tinted() {
    paint_ = Vec4(0.0f);
    return *this;
}

MeshBuilder& MeshBuilder::Painted(uint32_t rgb) {
    const Color c = Color::FromHex(rgb);
    paint_ = Vec4(c.r, c.g, c.b, 1.0f);
    return *this;
}

MeshBuilder& MeshBuilder::Glowing(float glow) {
    glow_ = glow;
    return *this;
}

MeshBuilder& MeshBuilder::Place(const Mat4& placement) {
    placement_ = placement;
    return *this;
}

// Makes the corners run counter-clockwise seen from the `outward` side, swapping two when the
// normal points the other way. The three vertices share that normal and are not shared with other
// triangles, which keeps edges hard.
void MeshBuilder::Emit(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The cross product's length is twice the area; dropping near-zero ones also keeps the
    // division below from blowing up.
    if (length < 1e-9f) return;
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n /= length;
    for (const Vec3& p : {a, b, c}) vertices_.push_back({p, n, paint_, glow_});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    // The hint is a direction in the part's own space: it turns with the placement.
    const Vec3 pa = Placed(a), pb = Placed(b), pc = Placed(c);
    const Vec3 centre = (a + b + c) / 3.0f;
    // Subtracting two placed points cancels the placement's move: a shift of (5, 0, 0) is in both
    // and drops out, leaving just the turned and scaled direction.
    Emit(pa, pb, pc, Placed(centre + outward) - Placed(centre));
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

void MeshBuilder::Block(const std::array<Vec3, 8>& k) {
    Vec3 centre(0.0f);
    for (const Vec3& p : k) centre += p;
    centre /= 8.0f;
    const auto face = [&](int a, int b, int c, int d) {
        // In a convex block the way from its centre to a face's middle points out through that
        // face, so it serves as the hint.
        const Vec3 mid = (k[size_t(a)] + k[size_t(b)] + k[size_t(c)] + k[size_t(d)]) * 0.25f;
        Quad(k[size_t(a)], k[size_t(b)], k[size_t(c)], k[size_t(d)], mid - centre);
    };
    face(0, 1, 2, 3);
    face(4, 5, 6, 7);
    // The sides wrap round: i = 3 gives corners 3, 0, 4, 7, the last side back to the first.
    for (int i = 0; i < 4; ++i) face(i, (i + 1) % 4, (i + 1) % 4 + 4, i + 4);
}

void MeshBuilder::Box(Vec3 lo, Vec3 hi) {
    Block({Vec3(lo.x, lo.y, lo.z), Vec3(hi.x, lo.y, lo.z), Vec3(hi.x, lo.y, hi.z), Vec3(lo.x, lo.y, hi.z),
           Vec3(lo.x, hi.y, lo.z), Vec3(hi.x, hi.y, lo.z), Vec3(hi.x, hi.y, hi.z), Vec3(lo.x, hi.y, hi.z)});
}

void MeshBuilder::Loft(const std::vector<Ring>& rings, bool capFirst, bool capLast) {
    if (rings.size() < 2) return;
    // The first ring's count indexes every ring, so none may be shorter.
    const size_t n = rings.front().size();
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring& a = rings[r];
        const Ring& b = rings[r + 1];
        const Vec3 axis = (Centre(a) + Centre(b)) * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec3 mid = (a[i] + a[j] + b[i] + b[j]) * 0.25f;
            // Where one ring is a tip, two corners coincide, so one of the quad's two triangles
            // has no area and Emit drops it.
            Quad(a[i], a[j], b[j], b[i], mid - axis);
        }
    }
    // A fan from the ring's centre, facing away from the neighbouring ring. It covers the ring
    // properly only if the outline is visible from that centre, as in a convex one.
    const auto cap = [&](const Ring& ring, const Ring& neighbour) {
        const Vec3 centre = Centre(ring);
        const Vec3 outward = centre - Centre(neighbour);
        for (size_t i = 0; i < n; ++i) Triangle(centre, ring[i], ring[(i + 1) % n], outward);
    };
    if (capFirst) cap(rings.front(), rings[1]);
    if (capLast) cap(rings.back(), rings[rings.size() - 2]);
}

void MeshBuilder::Column(Vec3 base, float radius, float topRadius, float height, int sides) {
    const Vec3 top = base + Vec3(0.0f, height, 0.0f);
    if (topRadius <= 0.0f) {
        // The tip is repeated `sides` times to match the base ring's count; it has no area, so it
        // needs no cap.
        Loft({Circle(base, radius, radius, sides), Ring(size_t(sides), top)}, true, false);
        return;
    }
    Loft({Circle(base, radius, radius, sides), Circle(top, topRadius, topRadius, sides)}, true, true);
}

void MeshBuilder::Ball(Vec3 centre, Vec3 radii, int sides, int stacks) {
    std::vector<Ring> rings;
    rings.emplace_back(size_t(sides), centre - Vec3(0.0f, radii.y, 0.0f));
    for (int s = 1; s < stacks; ++s) {
        // Rows run from pole to pole, the poles being tip rings. With 3 stacks the middle rows lie
        // at -30° and +30°, at half the height radius and about 0.87 of the width; fewer than 2
        // stacks leave no row between the poles and so no faces.
        const float angle = kPi * float(s) / float(stacks) - kPi * 0.5f;
        const float y = std::sin(angle) * radii.y;
        const float k = std::cos(angle);
        // Alternate rows turn by half a side: the facets read as gems, not as stripes.
        rings.push_back(
            Circle(centre + Vec3(0.0f, y, 0.0f), radii.x * k, radii.z * k, sides, (s % 2) * 180.0f / float(sides)));
    }
    rings.emplace_back(size_t(sides), centre + Vec3(0.0f, radii.y, 0.0f));
    Loft(rings, false, false);
}

MeshData MeshBuilder::Build(MeshLook look) const { return {vertices_, look}; }

Ring RoundedRectangle(float cx, float cz, float hx, float hz, float radius, int segments, float y) {
    Ring ring;
    // The radius is held to the smaller half-size, so corner centres never cross the middle:
    // half-sizes 0.5 and 0.1 with radius 0.2 give 0.1.
    const float r = std::min({radius, hx, hz});
    const Vec2 corners[4] = {{hx - r, hz - r}, {hx - r, -(hz - r)}, {-(hx - r), -(hz - r)}, {-(hx - r), hz - r}};
    // Clockwise from above, starting at the +x,+z corner: 0° points along +z, 90° along +x.
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s <= segments; ++s) {
            // The ring has 4 * (segments + 1) points whatever its size, so rings with equal
            // `segments` can be lofted together. The max avoids 0 / 0 when `segments` is 0.
            const float degrees = 90.0f * float(c) + 90.0f * float(s) / float(std::max(segments, 1));
            const float a = degrees * kPi / 180.0f;
            ring.emplace_back(cx + corners[c].x + std::sin(a) * r, y, cz + corners[c].y + std::cos(a) * r);
        }
    }
    return ring;
}

Ring Circle(Vec3 centre, float rx, float rz, int sides, float startDegrees) {
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        const float a = (startDegrees + 360.0f * float(i) / float(sides)) * kPi / 180.0f;
        ring.emplace_back(centre.x + std::sin(a) * rx, centre.y, centre.z + std::cos(a) * rz);
    }
    return ring;
}

Mat4 Placement(Vec3 position, float yawDegrees, Vec3 scale) {
    // Applied to a point from right to left: scale, turn, then move, so the position itself is not
    // scaled. With no turn, x = 1 under scale 2 and position 3 lands at 5.
    return glm::scale(
        glm::translate(Mat4(1.0f), position) * glm::mat4_cast(QuatFromEuler(Vec3(0.0f, yawDegrees, 0.0f))), scale);
}

}  // namespace Kelvane::App
