// The board's pieces. A tile is a rounded slab whose bevelled rim leaves a groove between
// neighbours, so the grid reads without lines; rails are steel on wooden sleepers, with their
// running surface at kRailTop; the gold is a small stack of ingots standing on the rails.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/meshes/mesh_builder.h"
#include "app/render/meshes/mesh_catalogue.h"
#include "app/render/meshes/piece_meshes.h"

namespace Kelvane::App {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180.0f;

// Half the tile's width: the rest of the cell is the groove.
constexpr float kTileHalf = 0.47f;
constexpr float kBevel = 0.075f;
constexpr float kCornerRadius = 0.07f;

constexpr float kGauge = 0.17f;  // from the track's middle to each rail
constexpr float kRailHalfWidth = 0.024f;
constexpr float kSleeperTop = 0.05f;
constexpr float kSleeperHalfLength = 0.29f;
constexpr float kSleeperHalfWidth = 0.055f;

constexpr uint32_t kTimber = 0x7a5232;
constexpr uint32_t kStone = 0x8f7b66;
constexpr uint32_t kDarkIron = 0x2f2b2a;
// The rail tiles' bed: this earth laid at a little under half over the tile colour.
constexpr uint32_t kBallast = 0x6a3f22;
constexpr float kBallastShare = 0.45f;

// A rail running straight from `from` to `to` (both on the track's middle line at rail height).
void StraightRail(MeshBuilder& mesh, Vec2 from, Vec2 to, float top) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side(along.y, -along.x);
    const auto corner = [&](Vec2 p, float s, float y) { return Vec3(p.x + side.x * s, y, p.y + side.y * s); };
    const float w = kRailHalfWidth;
    const float bottom = kSleeperTop;
    mesh.Block({corner(from, -w, bottom), corner(from, w, bottom), corner(to, w, bottom), corner(to, -w, bottom),
                corner(from, -w, top), corner(from, w, top), corner(to, w, top), corner(to, -w, top)});
}

void StraightTrack(MeshBuilder& mesh, Vec2 from, Vec2 to, float top = kRailTop) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side(along.y, -along.x);
    StraightRail(mesh, from + side * kGauge, to + side * kGauge, top);
    StraightRail(mesh, from - side * kGauge, to - side * kGauge, top);
}

// The turn that joins the tile's top edge with its right edge: arcs about the top-right corner.
constexpr int kTurnSteps = 8;
Vec2 ArcPoint(float radius, float degrees) {
    return {0.5f - radius * std::cos(degrees * kDegrees), 0.5f - radius * std::sin(degrees * kDegrees)};
}

void CurvedRail(MeshBuilder& mesh, float radius) {
    for (int i = 0; i < kTurnSteps; ++i) {
        const float a0 = 90.0f * float(i) / kTurnSteps, a1 = 90.0f * float(i + 1) / kTurnSteps;
        const Vec2 p[4] = {ArcPoint(radius - kRailHalfWidth, a0), ArcPoint(radius + kRailHalfWidth, a0),
                           ArcPoint(radius + kRailHalfWidth, a1), ArcPoint(radius - kRailHalfWidth, a1)};
        std::array<Vec3, 8> corners;
        for (int k = 0; k < 4; ++k) {
            corners[size_t(k)] = Vec3(p[k].x, kSleeperTop, p[k].y);
            corners[size_t(k + 4)] = Vec3(p[k].x, kRailTop, p[k].y);
        }
        mesh.Block(corners);
    }
}

// A sleeper across the track at `centre`, lying along `across`.
void Sleeper(MeshBuilder& mesh, Vec2 centre, Vec2 across, float halfLength = kSleeperHalfLength) {
    const Vec2 a = glm::normalize(across) * halfLength;
    const Vec2 w = Vec2(-across.y, across.x) / glm::length(across) * kSleeperHalfWidth;
    const Vec2 p[4] = {centre - a - w, centre + a - w, centre + a + w, centre - a + w};
    std::array<Vec3, 8> corners;
    for (int k = 0; k < 4; ++k) {
        corners[size_t(k)] = Vec3(p[k].x, 0.0f, p[k].y);
        corners[size_t(k + 4)] = Vec3(p[k].x, kSleeperTop, p[k].y);
    }
    mesh.Block(corners);
}

constexpr MeshLook kSteel{0.55f, 28.0f, 0.0f};
constexpr MeshLook kWood{0.05f, 8.0f, 0.0f};

}  // namespace

MeshData TileMesh() {
    MeshBuilder mesh;
    // The rim rounds over in a quarter circle: inset and drop trade places from the top down.
    std::vector<Ring> rings;
    constexpr int kBevelSteps = 3;
    for (int s = 0; s <= kBevelSteps; ++s) {
        const float a = 90.0f * float(s) / kBevelSteps * kDegrees;
        const float inset = kBevel * (1.0f - std::sin(a));
        const float drop = kBevel * (1.0f - std::cos(a));
        const float half = kTileHalf - inset;
        rings.push_back(RoundedRectangle(0.0f, 0.0f, half, half, kCornerRadius + (kBevel - inset) * 0.5f, 2, -drop));
    }
    rings.push_back(RoundedRectangle(0.0f, 0.0f, kTileHalf, kTileHalf, kCornerRadius + kBevel * 0.5f, 2, -kTileDepth));
    mesh.Loft(rings, true, true);
    return mesh.Build({0.08f, 10.0f, 0.0f});
}

MeshData RailBedMesh() {
    // A ballast bed laid into a rail tile's top, inside the bevel: the tile's own colour on the rim,
    // a warmer, darker one under the track. The bed mixes a fixed earth into the tile's material
    // rather than having a colour of its own, so it follows every fade of the tiles.
    constexpr float kBedHalf = kTileHalf - kBevel - 0.012f;
    constexpr float kBedTop = 0.012f;
    MeshBuilder mesh;
    mesh.Loft({RoundedRectangle(0.0f, 0.0f, kBedHalf, kBedHalf, kCornerRadius, 2, -0.004f),
               RoundedRectangle(0.0f, 0.0f, kBedHalf - kBedTop, kBedHalf - kBedTop, kCornerRadius, 2, kBedTop)},
              false, true);
    MeshData data = mesh.Build();
    const Color ballast = Color::FromHex(kBallast);
    for (MeshVertex& v : data.vertices) v.paint = Vec4(ballast.r, ballast.g, ballast.b, kBallastShare);
    return data;
}

MeshData GroundMesh() {
    // A unit block: the ground strips are scaled to the board and stand with their tops just
    // under the tiles' tops.
    MeshBuilder mesh;
    mesh.Box(Vec3(-0.5f), Vec3(0.5f));
    return mesh.Build();
}

MeshData RailsMesh(RailShapeMesh shape) {
    MeshBuilder mesh;
    switch (shape) {
        case RailShapeMesh::Straight: StraightTrack(mesh, {0.0f, -0.5f}, {0.0f, 0.5f}); break;
        case RailShapeMesh::Turn:
            CurvedRail(mesh, 0.5f - kGauge);
            CurvedRail(mesh, 0.5f + kGauge);
            break;
        case RailShapeMesh::Cross3:
            StraightTrack(mesh, {0.0f, -0.5f}, {0.0f, 0.5f});
            // The branch to the right meets the right-hand rail of the through track.
            StraightTrack(mesh, {kGauge + kRailHalfWidth, 0.0f}, {0.5f, 0.0f}, kRailTop - 0.003f);
            break;
        case RailShapeMesh::Cross4:
            StraightTrack(mesh, {0.0f, -0.5f}, {0.0f, 0.5f});
            // A touch lower where the rails cross, so their tops never fight for the same pixels.
            StraightTrack(mesh, {-0.5f, 0.0f}, {0.5f, 0.0f}, kRailTop - 0.003f);
            break;
    }
    return mesh.Build(kSteel);
}

MeshData SleepersMesh(RailShapeMesh shape) {
    MeshBuilder mesh;
    switch (shape) {
        case RailShapeMesh::Straight:
            for (float z : {-0.375f, -0.125f, 0.125f, 0.375f}) Sleeper(mesh, {0.0f, z}, {1.0f, 0.0f});
            break;
        case RailShapeMesh::Turn:
            for (float degrees : {12.0f, 45.0f, 78.0f}) {
                const Vec2 inner = ArcPoint(0.5f - kSleeperHalfLength, degrees);
                const Vec2 outer = ArcPoint(0.5f + kSleeperHalfLength, degrees);
                Sleeper(mesh, (inner + outer) * 0.5f, outer - inner);
            }
            break;
        case RailShapeMesh::Cross3:
            for (float z : {-0.375f, -0.125f, 0.125f, 0.375f}) Sleeper(mesh, {0.0f, z}, {1.0f, 0.0f});
            Sleeper(mesh, {0.4f, 0.0f}, {0.0f, 1.0f});
            break;
        case RailShapeMesh::Cross4:
            for (float z : {-0.4f, 0.4f}) Sleeper(mesh, {0.0f, z}, {1.0f, 0.0f});
            for (float x : {-0.4f, 0.4f}) Sleeper(mesh, {x, 0.0f}, {0.0f, 1.0f});
            // A plank deck under the crossing.
            mesh.Box({-0.26f, 0.0f, -0.26f}, {0.26f, kSleeperTop - 0.004f, 0.26f});
            break;
    }
    return mesh.Build(kWood);
}

MeshData GoldMesh() {
    MeshBuilder mesh;
    // Trapezoid ingots: two side by side on the rails, one across them on top.
    const auto ingot = [&](Vec3 base, bool across) {
        const float hx = 0.2f, hz = 0.09f, tx = 0.15f, tz = 0.055f, h = 0.12f;
        const auto c = [&](float x, float y, float z) {
            return across ? Vec3(base.x + z, y, base.z + x) : Vec3(base.x + x, y, base.z + z);
        };
        mesh.Block({c(-hx, base.y, -hz), c(hx, base.y, -hz), c(hx, base.y, hz), c(-hx, base.y, hz),
                    c(-tx, base.y + h, -tz), c(tx, base.y + h, -tz), c(tx, base.y + h, tz), c(-tx, base.y + h, tz)});
    };
    // Partly shining by itself, so that the gold still glows under a cool night light that takes
    // the warmth out of everything else.
    mesh.Tinted().Glowing(0.3f);
    ingot({0.0f, kRailTop, -0.1f}, false);
    ingot({0.0f, kRailTop, 0.1f}, false);
    ingot({0.0f, kRailTop + 0.12f, 0.0f}, true);
    // Broad highlights: the tops and slopes catch the sun from where the player looks.
    return mesh.Build({1.3f, 9.0f, 0.32f});
}

MeshData MineMesh() {
    MeshBuilder mesh;
    // The face leans back as it rises, so that the mouth cut in it faces the camera above.
    constexpr float kLean = 0.45f;
    const auto face = [](float y) { return -0.37f + y * kLean; };
    // The rock: a lumpy dome over most of the cell, its front cut flat.
    mesh.Painted(kStone);
    std::vector<Ring> rings;
    constexpr int kSides = 9;
    const float heights[] = {0.0f, 0.3f, 0.55f, 0.72f};
    const float radii[] = {0.48f, 0.45f, 0.34f, 0.15f};
    for (int r = 0; r < 4; ++r) {
        Ring ring = Circle(Vec3(0.0f, heights[r], 0.06f), radii[r], radii[r] * 0.92f, kSides, float(r) * 17.0f);
        for (size_t i = 0; i < ring.size(); ++i) {
            // Lumps: a fixed wobble, not random, so every mine is the same rock.
            const float wobble = 1.0f + 0.08f * std::sin(float(i * 5 + size_t(r) * 3));
            ring[i].x *= wobble;
            ring[i].z = 0.06f + (ring[i].z - 0.06f) * wobble;
            ring[i].z = std::max(ring[i].z, face(ring[i].y) + 0.012f);
        }
        rings.push_back(ring);
    }
    rings.emplace_back(size_t(kSides), Vec3(0.02f, 0.8f, 0.1f));
    mesh.Loft(rings, false, false);

    // The mouth: a dark arch in the face, framed by timber.
    mesh.Painted(0x0e0907);
    Ring arch;
    constexpr int kArchSteps = 8;
    const float half = 0.21f, spring = 0.24f, rise = 0.15f;
    for (int i = 0; i <= kArchSteps; ++i) {
        const float a = kPi * float(i) / kArchSteps;
        const float y = spring + rise * std::sin(a);
        arch.emplace_back(half * std::cos(a), y, face(y));
    }
    arch.emplace_back(-half, 0.0f, face(0.0f));
    arch.emplace_back(half, 0.0f, face(0.0f));
    const Vec3 centre(0.0f, 0.18f, face(0.18f));
    const Vec3 out(0.0f, kLean, -1.0f);
    for (size_t i = 0; i < arch.size(); ++i) mesh.Triangle(centre, arch[i], arch[(i + 1) % arch.size()], out);
    mesh.Painted(kTimber);
    const auto leaning = [&](float x0, float x1, float y0, float y1, float depth) {
        mesh.Block({Vec3(x0, y0, face(y0) - depth), Vec3(x1, y0, face(y0) - depth), Vec3(x1, y0, face(y0) + 0.02f),
                    Vec3(x0, y0, face(y0) + 0.02f), Vec3(x0, y1, face(y1) - depth), Vec3(x1, y1, face(y1) - depth),
                    Vec3(x1, y1, face(y1) + 0.02f), Vec3(x0, y1, face(y1) + 0.02f)});
    };
    leaning(-half - 0.07f, -half, 0.0f, spring + rise + 0.04f, 0.05f);
    leaning(half, half + 0.07f, 0.0f, spring + rise + 0.04f, 0.05f);
    leaning(-half - 0.11f, half + 0.11f, spring + rise + 0.03f, spring + rise + 0.11f, 0.06f);
    return mesh.Build({0.05f, 8.0f, 0.5f});
}

MeshData CartMesh() {
    MeshBuilder mesh;
    // The tub, wider at the top, its long side along the track.
    mesh.Tinted();
    const float y0 = 0.17f, y1 = 0.44f;
    const float bx = 0.13f, bz = 0.19f, tx = 0.22f, tz = 0.29f;
    mesh.Block({Vec3(-bx, y0, -bz), Vec3(bx, y0, -bz), Vec3(bx, y0, bz), Vec3(-bx, y0, bz), Vec3(-tx, y1, -tz),
                Vec3(tx, y1, -tz), Vec3(tx, y1, tz), Vec3(-tx, y1, tz)});
    // Its dark inside, a rim round the top, the load of gold, and the wheels on the rails.
    const float rim = 0.022f;
    mesh.Painted(0x4a2a20);
    mesh.Quad({-tx + rim, y1 + 0.002f, -tz + rim}, {tx - rim, y1 + 0.002f, -tz + rim},
              {tx - rim, y1 + 0.002f, tz - rim}, {-tx + rim, y1 + 0.002f, tz - rim}, Vec3(0.0f, 1.0f, 0.0f));
    mesh.Painted(kDarkIron);
    const float top = y1 + 0.018f, under = y1 - 0.03f;
    mesh.Box({-tx - 0.01f, under, -tz - 0.01f}, {tx + 0.01f, top, -tz + rim});
    mesh.Box({-tx - 0.01f, under, tz - rim}, {tx + 0.01f, top, tz + 0.01f});
    mesh.Box({-tx - 0.01f, under, -tz + rim}, {-tx + rim, top, tz - rim});
    mesh.Box({tx - rim, under, -tz + rim}, {tx + 0.01f, top, tz - rim});
    mesh.Painted(0xf2c230);
    mesh.Ball({-0.05f, y1, -0.08f}, {0.09f, 0.07f, 0.09f}, 6, 3);
    mesh.Ball({0.06f, y1, 0.07f}, {0.1f, 0.08f, 0.1f}, 6, 3);
    mesh.Painted(0x3a3330);
    const float wheel = 0.075f;
    for (float x : {-kGauge, kGauge}) {
        for (float z : {-0.13f, 0.13f}) {
            const Mat4 axle =
                glm::rotate(glm::translate(Mat4(1.0f), Vec3(x + (x < 0 ? -0.03f : 0.03f), kRailTop + wheel, z)),
                            kPi * 0.5f, Vec3(0.0f, 0.0f, 1.0f));
            mesh.Place(axle);
            mesh.Column(Vec3(0.0f, -0.025f, 0.0f), wheel, wheel, 0.05f, 8);
        }
    }
    mesh.Unplaced();
    return mesh.Build({0.35f, 20.0f, 0.36f});
}

MeshData PathMarkerMesh() {
    MeshBuilder mesh;
    mesh.Tinted().Glowing(0.85f);
    mesh.Loft({Circle(Vec3(0.0f, kRailTop + 0.005f, 0.0f), 0.16f, 0.16f, 12),
               Circle(Vec3(0.0f, kRailTop + 0.025f, 0.0f), 0.12f, 0.12f, 12)},
              false, true);
    return mesh.Build();
}

namespace {

// An upright prism over a convex outline given round its rim, from y0 to y1.
void Prism(MeshBuilder& mesh, const std::vector<Vec3>& outline, float y0, float y1) {
    Vec3 centre(0.0f);
    for (const Vec3& p : outline) centre += p;
    centre /= float(outline.size());
    const auto at = [](Vec3 p, float y) { return Vec3(p.x, y, p.z); };
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        mesh.Triangle(at(outline[0], y1), at(outline[i], y1), at(outline[i + 1], y1), Vec3(0.0f, 1.0f, 0.0f));
        mesh.Triangle(at(outline[0], y0), at(outline[i], y0), at(outline[i + 1], y0), Vec3(0.0f, -1.0f, 0.0f));
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec3 a = outline[i];
        const Vec3 b = outline[(i + 1) % outline.size()];
        const Vec3 out = (a + b) * 0.5f - centre;
        mesh.Quad(at(a, y0), at(b, y0), at(b, y1), at(a, y1), Vec3(out.x, 0.0f, out.z));
    }
}

// The arrow's outline pointing along +x, grown by `grow` on every side: a shaft and a head.
void ArrowLayer(MeshBuilder& mesh, float grow, float y0, float y1) {
    const float g = grow;
    Prism(mesh,
          {{-0.30f - g, 0.0f, -0.085f - g},
           {0.04f, 0.0f, -0.085f - g},
           {0.04f, 0.0f, 0.085f + g},
           {-0.30f - g, 0.0f, 0.085f + g}},
          y0, y1);
    Prism(mesh,
          {{0.0f - g, 0.0f, -0.23f - 1.6f * g}, {0.34f + 1.9f * g, 0.0f, 0.0f}, {0.0f - g, 0.0f, 0.23f + 1.6f * g}}, y0,
          y1);
}

}  // namespace

MeshData HintArrowMesh() {
    MeshBuilder mesh;
    // A sticker of three layers, so that it reads over every skin's tiles, bright or dark: a dark
    // rim, a white border, and an orange face; the two upper ones shine by themselves, so the
    // night's cool light keeps them bright.
    // Three quarters of a cell long, so that it reads on the small tiles of a large board too.
    mesh.Place(Placement(Vec3(0.0f), 0.0f, Vec3(1.15f, 1.0f, 1.15f)));
    mesh.Painted(0x231c26).Glowing(0.0f);
    ArrowLayer(mesh, 0.05f, 0.0f, 0.03f);
    mesh.Painted(0xffffff).Glowing(0.8f);
    ArrowLayer(mesh, 0.028f, 0.03f, 0.055f);
    mesh.Painted(0xff6a1f).Glowing(0.6f);
    ArrowLayer(mesh, 0.0f, 0.055f, 0.08f);
    return mesh.Build({0.6f, 12.0f, 0.0f});
}

MeshData FlagMesh(bool finish) {
    MeshBuilder mesh;
    // A white pole, its pennant flying towards -x: green where the rails start, a chequer of
    // black and white where they finish. Partly self-lit, to read at night too.
    mesh.Painted(0xf4f1ea).Glowing(0.4f);
    mesh.Column(Vec3(0.0f), 0.03f, 0.024f, 0.92f, 8);
    constexpr float kTop = 0.9f, kHeight = 0.3f, kLength = 0.4f, kThick = 0.012f;
    if (!finish) {
        // Bright green framed in white, so that it reads over a green meadow as well.
        constexpr float kFrame = 0.025f;
        mesh.Painted(0xffffff).Glowing(0.5f);
        mesh.Box(Vec3(-kLength, kTop - kHeight, -kThick), Vec3(-0.02f, kTop, kThick));
        mesh.Painted(0x1fd14f).Glowing(0.5f);
        mesh.Box(Vec3(-kLength + kFrame, kTop - kHeight + kFrame, -kThick - 0.006f),
                 Vec3(-0.02f - kFrame, kTop - kFrame, kThick + 0.006f));
    } else {
        constexpr int kColumns = 4, kRows = 2;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const bool dark = (c + r) % 2 == 0;
                mesh.Painted(dark ? 0x1c1c1c : 0xffffff).Glowing(dark ? 0.0f : 0.5f);
                const float x0 = -0.02f - kLength * float(c + 1) / kColumns;
                const float x1 = -0.02f - kLength * float(c) / kColumns;
                const float y0 = kTop - kHeight * float(r + 1) / kRows;
                const float y1 = kTop - kHeight * float(r) / kRows;
                mesh.Box(Vec3(x0, y0, -kThick), Vec3(x1, y1, kThick));
            }
    }
    return mesh.Build({0.2f, 10.0f, 0.12f});
}

}  // namespace Kelvane::App
