// The skins' scenery: low-poly pieces standing on y = 0 within a cell, coloured by their skin's
// material where a skin gives each piece its colour (foliage, rock, snow, canvas), with fixed
// colours for the parts every skin shares (trunks, stems, carrots, flames).
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/meshes/mesh_builder.h"
#include "app/render/meshes/piece_meshes.h"

namespace Kelvane::App {
namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kBark = 0x6e4a2f;
constexpr uint32_t kLightWood = 0xd2ab72;
constexpr uint32_t kLeafGreen = 0x4f8a3a;
constexpr uint32_t kCharcoal = 0x2b2624;
constexpr uint32_t kStone = 0x8a847c;
constexpr uint32_t kSnow = 0xf4f8fb;

// The light radius is left out and so stays 0; a piece that casts light sets it itself after this
// call.
constexpr MeshLook Matte(float shadow) { return {0.06f, 8.0f, shadow}; }

// A ball with its rings pushed in and out by a fixed pattern: a boulder, a bush, a pile.
void Lump(MeshBuilder& mesh, Vec3 centre, Vec3 radii, int sides, int stacks, int pattern, bool flatBottom) {
    std::vector<Ring> rings;
    // A flat-bottomed lump starts at centre.y and a full one a whole vertical radius lower, so
    // with flatBottom the centre given is the middle of the base.
    const float bottom = flatBottom ? centre.y : centre.y - radii.y;
    // The first and last rings are one point repeated once per side: the shape closes to a tip,
    // yet each ring keeps the same number of points for the loft.
    rings.emplace_back(size_t(sides), Vec3(centre.x, bottom, centre.z));
    for (int s = 1; s < stacks; ++s) {
        // Angles run from just above -90 to just below 90 degrees, the poles left out. With 3
        // stacks the two rings sit at -30 and 30 degrees, both with k = 0.87.
        const float angle = kPi * float(s) / float(stacks) - kPi * 0.5f;
        const float k = std::cos(angle);
        float y = centre.y + std::sin(angle) * radii.y;
        // Rings of the lower half are lifted to the base to form its flat underside. The 0.002 per
        // ring keeps them in rising order instead of on one plane: with 4 stacks, rings 1 and 2
        // lie at 0.002 and 0.004.
        if (flatBottom) y = std::max(y, centre.y + 0.002f * float(s));
        Ring ring =
            Circle(Vec3(centre.x, y, centre.z), radii.x * k, radii.z * k, sides, float(s % 2) * 180.0f / float(sides));
        for (size_t i = 0; i < ring.size(); ++i) {
            // The factor stays between 0.86 and 1.14, so a lump can reach 14% beyond its radii. It
            // depends on the indices and the pattern alone, with no random source, so a piece has
            // the same shape each time it is built.
            const float wobble = 1.0f + 0.14f * std::sin(float(int(i) * 7 + s * 3 + pattern * 11));
            ring[i].x = centre.x + (ring[i].x - centre.x) * wobble;
            ring[i].z = centre.z + (ring[i].z - centre.z) * wobble;
        }
        rings.push_back(ring);
    }
    rings.emplace_back(size_t(sides), centre + Vec3(0.0f, radii.y, 0.0f));
    mesh.Loft(rings, flatBottom, false);
}

// Leaves the builder on the bark colour, so callers switch to Tinted before they add foliage.
void Trunk(MeshBuilder& mesh, float height, float radius) {
    mesh.Painted(kBark);
    mesh.Column(Vec3(0.0f), radius, radius * 0.7f, height, 6);
}

// A part turned to lie along another axis.
Mat4 Turned(Vec3 position, float degrees, Vec3 axis) {
    // The part is turned about its own origin first and moved afterwards; the other order would
    // swing the position round as well.
    return glm::rotate(glm::translate(Mat4(1.0f), position), degrees * kPi / 180.0f, axis);
}

}  // namespace

MeshData RoundTreeMesh() {
    MeshBuilder mesh;
    // The trunk ends at 0.4 while the lower crown starts at 0.58 - 0.28 = 0.3, so the two overlap
    // and no gap shows between them.
    Trunk(mesh, 0.4f, 0.07f);
    mesh.Tinted();
    Lump(mesh, {0.0f, 0.58f, 0.0f}, {0.32f, 0.28f, 0.32f}, 7, 4, 1, false);
    Lump(mesh, {0.1f, 0.8f, -0.04f}, {0.19f, 0.17f, 0.19f}, 6, 3, 2, false);
    return mesh.Build(Matte(0.36f));
}

MeshData PineTreeMesh() {
    MeshBuilder mesh;
    Trunk(mesh, 0.22f, 0.06f);
    mesh.Tinted();
    // Three cones, each starting below the tip of the one before: the tips are at 0.56, 0.76 and
    // 0.96, the second and third bases at 0.38 and 0.6.
    mesh.Column({0.0f, 0.14f, 0.0f}, 0.34f, 0.0f, 0.42f, 7);
    mesh.Column({0.0f, 0.38f, 0.0f}, 0.27f, 0.0f, 0.38f, 7);
    mesh.Column({0.0f, 0.6f, 0.0f}, 0.18f, 0.0f, 0.36f, 7);
    return mesh.Build(Matte(0.32f));
}

MeshData BushMesh(bool dry) {
    MeshBuilder mesh;
    if (dry) {
        // Twigs under a thin crown: the dry shrub of sand and stone.
        mesh.Painted(kBark);
        // Five twigs from one foot, each leaning 24 degrees about a level axis that moves on by 72
        // degrees. Their ends reach about 0.3 * cos(24) = 0.27, inside the crown, which spans 0.1
        // to 0.3.
        for (int i = 0; i < 5; ++i) {
            const float a = float(i) * 72.0f;
            mesh.Place(
                Turned({0.0f, 0.0f, 0.0f}, 24.0f, Vec3(std::cos(a * kPi / 180.0f), 0.0f, std::sin(a * kPi / 180.0f))));
            mesh.Column(Vec3(0.0f), 0.018f, 0.008f, 0.3f, 4);
        }
        // The crown is given in the piece's own space, so the last twig's lean has to be cleared
        // first.
        mesh.Unplaced().Tinted();
        Lump(mesh, {0.0f, 0.2f, 0.0f}, {0.22f, 0.1f, 0.2f}, 6, 3, 4, false);
        return mesh.Build(Matte(0.26f));
    }
    mesh.Tinted();
    Lump(mesh, {-0.1f, 0.0f, 0.02f}, {0.2f, 0.24f, 0.19f}, 7, 4, 3, true);
    Lump(mesh, {0.13f, 0.0f, 0.05f}, {0.16f, 0.19f, 0.16f}, 6, 3, 5, true);
    Lump(mesh, {0.02f, 0.0f, -0.1f}, {0.15f, 0.17f, 0.15f}, 6, 3, 6, true);
    return mesh.Build(Matte(0.3f));
}

MeshData RockMesh(float flatness, bool snowCap) {
    MeshBuilder mesh;
    mesh.Tinted();
    // Only the height is scaled, so a larger flatness gives a taller rock on the same footprint.
    const float h = 0.26f * flatness;
    Lump(mesh, {-0.03f, 0.0f, 0.0f}, {0.27f, h, 0.23f}, 6, 3, 7, true);
    Lump(mesh, {0.2f, 0.0f, 0.12f}, {0.12f, h * 0.55f, 0.11f}, 5, 3, 8, true);
    if (snowCap) {
        mesh.Painted(kSnow);
        // The cap starts at 0.72 h and ends at 1.06 h, just above the rock's top at h, so the snow
        // shows at any flatness above zero. With flatness 1 that is 0.187 to 0.276 over a rock
        // 0.26 high.
        Lump(mesh, {-0.03f, h * 0.72f, 0.0f}, {0.2f, h * 0.34f, 0.17f}, 6, 3, 9, true);
    }
    return mesh.Build({0.12f, 10.0f, 0.3f});
}

MeshData CactusMesh() {
    MeshBuilder mesh;
    mesh.Tinted();
    mesh.Column(Vec3(0.0f), 0.09f, 0.08f, 0.6f, 6);
    mesh.Ball({0.0f, 0.6f, 0.0f}, {0.08f, 0.06f, 0.08f}, 6, 3);
    // Two arms: out sideways, then up.
    for (float side : {-1.0f, 1.0f}) {
        const float y = side < 0 ? 0.26f : 0.34f;
        // Turning +y by -90 degrees about z gives +x, so the sign of side sends the arm to its own
        // side.
        mesh.Place(Turned({0.0f, y, 0.0f}, -90.0f * side, Vec3(0.0f, 0.0f, 1.0f)));
        mesh.Column(Vec3(0.0f), 0.05f, 0.05f, 0.17f, 6);
        mesh.Unplaced();
        // The upright part starts 0.04 below the arm's axis to fill the elbow and ends at y +
        // 0.16, where the rounded tip is centred. On the right that is 0.30 to 0.50.
        mesh.Column({0.17f * side, y - 0.04f, 0.0f}, 0.05f, 0.045f, 0.2f, 6);
        mesh.Ball({0.17f * side, y + 0.16f, 0.0f}, {0.045f, 0.035f, 0.045f}, 6, 3);
    }
    mesh.Painted(0xf07aa0);
    mesh.Ball({0.02f, 0.66f, 0.0f}, {0.035f, 0.025f, 0.035f}, 5, 2);
    return mesh.Build(Matte(0.22f));
}

MeshData FlowersMesh() {
    MeshBuilder mesh;
    mesh.Painted(kLeafGreen);
    Lump(mesh, {0.0f, 0.0f, 0.0f}, {0.22f, 0.08f, 0.2f}, 7, 3, 10, true);
    const Vec3 heads[] = {{-0.12f, 0.17f, 0.04f},
                          {0.1f, 0.2f, -0.06f},
                          {0.0f, 0.22f, 0.1f},
                          {0.14f, 0.15f, 0.1f},
                          {-0.05f, 0.14f, -0.13f}};
    for (const Vec3& head : heads) {
        mesh.Painted(kLeafGreen);
        // Stems start inside the leaf clump and end at the head's centre: a head at 0.17 gets a
        // stem 0.13 long. Moving a head therefore adjusts its stem too.
        mesh.Column({head.x, 0.04f, head.z}, 0.012f, 0.01f, head.y - 0.04f, 4);
        mesh.Tinted();
        mesh.Ball(head, {0.055f, 0.035f, 0.055f}, 5, 2);
        mesh.Painted(0xfff2b0);
        // The head is 0.035 high above its centre and this ball reaches 0.042, so only its top
        // pokes out.
        mesh.Ball(head + Vec3(0.0f, 0.03f, 0.0f), {0.02f, 0.012f, 0.02f}, 4, 2);
    }
    return mesh.Build(Matte(0.24f));
}

MeshData SnowmanMesh() {
    MeshBuilder mesh;
    mesh.Tinted();
    // The balls overlap: the lowest ends at 0.38 and the middle one starts at 0.34; the middle one
    // ends at 0.62 and the head starts at 0.61. The scarf, from 0.585 to 0.63, covers that thin
    // upper joint.
    mesh.Ball({0.0f, 0.19f, 0.0f}, {0.21f, 0.19f, 0.21f}, 8, 5);
    mesh.Ball({0.0f, 0.48f, 0.0f}, {0.15f, 0.14f, 0.15f}, 8, 4);
    mesh.Ball({0.0f, 0.71f, 0.0f}, {0.11f, 0.1f, 0.11f}, 7, 4);
    mesh.Painted(0xc8402e);  // the scarf
    mesh.Column({0.0f, 0.585f, 0.0f}, 0.12f, 0.12f, 0.045f, 8);
    mesh.Painted(kCharcoal);  // hat, eyes and buttons
    mesh.Column({0.0f, 0.79f, 0.0f}, 0.12f, 0.12f, 0.02f, 8);
    mesh.Column({0.0f, 0.8f, 0.0f}, 0.075f, 0.07f, 0.12f, 8);
    for (float x : {-0.04f, 0.04f}) mesh.Ball({x, 0.74f, -0.095f}, Vec3(0.014f), 4, 2);
    for (float y : {0.42f, 0.5f}) mesh.Ball({0.0f, y, -0.14f}, Vec3(0.016f), 4, 2);
    mesh.Painted(0xf08a24);  // the carrot, pointing at the camera
    // A turn of -90 degrees about x sends +y to -z, the side the eyes are on. The carrot starts
    // 0.02 inside the head, whose radius is 0.11, and ends at z = -0.2.
    mesh.Place(Turned({0.0f, 0.71f, -0.09f}, -90.0f, Vec3(1.0f, 0.0f, 0.0f)));
    mesh.Column(Vec3(0.0f), 0.022f, 0.0f, 0.11f, 5);
    mesh.Unplaced();
    return mesh.Build(Matte(0.26f));
}

MeshData StumpMesh() {
    MeshBuilder mesh;
    mesh.Tinted();
    mesh.Column(Vec3(0.0f), 0.19f, 0.16f, 0.22f, 8);
    mesh.Painted(kLightWood);
    // The cut face is a thin disc on the stump's top, narrower than the 0.16 rim, so a ring of the
    // skin's colour stays visible round it.
    mesh.Column({0.0f, 0.22f, 0.0f}, 0.145f, 0.14f, 0.008f, 8);
    // Roots.
    mesh.Tinted();
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 120.0f + 20.0f;
        mesh.Place(
            Turned({0.0f, 0.03f, 0.0f}, 70.0f, Vec3(std::cos(a * kPi / 180.0f), 0.0f, std::sin(a * kPi / 180.0f))));
        mesh.Column(Vec3(0.0f), 0.045f, 0.015f, 0.26f, 4);
    }
    mesh.Unplaced();
    return mesh.Build(Matte(0.26f));
}

MeshData PumpkinMesh() {
    MeshBuilder mesh;
    const auto pumpkin = [&](Vec3 at, float r) {
        // Each call ends on the stem's fixed colour, so the skin's colour is chosen again here for
        // the next pumpkin.
        mesh.Tinted();
        // Ribs: every other point of each ring pulled in.
        std::vector<Ring> rings;
        // The number of sides must be even, or the pulled-in points would not alternate where the
        // ring closes; 12 sides give 6 ribs.
        constexpr int kSides = 12, kStacks = 5;
        rings.emplace_back(size_t(kSides), at + Vec3(0.0f, 0.0f, 0.0f));
        for (int s = 1; s < kStacks; ++s) {
            const float angle = kPi * float(s) / kStacks - kPi * 0.5f;
            Ring ring = Circle(at + Vec3(0.0f, r * 0.72f * (1.0f + std::sin(angle)), 0.0f), r * std::cos(angle),
                               r * std::cos(angle), kSides);
            // Scaling relative to the foot with 1 for y pulls the point towards the axis and
            // leaves its height alone.
            for (size_t i = 1; i < ring.size(); i += 2) ring[i] = at + (ring[i] - at) * Vec3(0.86f, 1.0f, 0.86f);
            rings.push_back(ring);
        }
        // The ring formula would end at 1.44 r; closing at 1.38 r flattens the top. The stem
        // starts at 1.3 r, so its foot is sunk in.
        rings.emplace_back(size_t(kSides), at + Vec3(0.0f, r * 1.38f, 0.0f));
        mesh.Loft(rings, false, false);
        mesh.Painted(0x4d6b2a);
        mesh.Column(at + Vec3(0.0f, r * 1.3f, 0.0f), 0.025f, 0.018f, 0.07f, 5);
    };
    pumpkin({-0.05f, 0.0f, 0.0f}, 0.2f);
    pumpkin({0.2f, 0.0f, 0.15f}, 0.11f);
    return mesh.Build({0.15f, 12.0f, 0.28f});
}

MeshData LeafPileMesh() {
    MeshBuilder mesh;
    mesh.Tinted();
    Lump(mesh, {0.0f, 0.0f, 0.0f}, {0.3f, 0.12f, 0.26f}, 8, 3, 12, true);
    Lump(mesh, {0.16f, 0.0f, -0.12f}, {0.14f, 0.08f, 0.13f}, 6, 3, 13, true);
    mesh.Painted(0xc9641e);
    Lump(mesh, {-0.12f, 0.07f, 0.06f}, {0.12f, 0.07f, 0.1f}, 6, 3, 14, true);
    return mesh.Build(Matte(0.3f));
}

MeshData MushroomMesh(bool glowing) {
    MeshBuilder mesh;
    const auto mushroom = [&](Vec3 at, float scale) {
        // The glow set for the cap stays on in the builder, so it is turned off here or the next
        // stem would shine.
        mesh.Painted(0xf1e6cf).Glowing(0.0f);
        mesh.Column(at, 0.045f * scale, 0.035f * scale, 0.2f * scale, 6);
        mesh.Tinted().Glowing(glowing ? 0.7f : 0.0f);
        // The cap starts at 0.17, below the stem's top at 0.2, to hide the joint. The middle ring
        // is turned by half a step of 45 degrees, and the tip repeats its point 8 times to match
        // the other rings.
        std::vector<Ring> cap = {Circle(at + Vec3(0.0f, 0.17f * scale, 0.0f), 0.16f * scale, 0.16f * scale, 8),
                                 Circle(at + Vec3(0.0f, 0.25f * scale, 0.0f), 0.13f * scale, 0.13f * scale, 8, 22.5f),
                                 Ring(8, at + Vec3(0.0f, 0.3f * scale, 0.0f))};
        mesh.Loft(cap, true, false);
        mesh.Painted(0xfdf8ee);
        mesh.Ball(at + Vec3(0.06f * scale, 0.26f * scale, -0.05f * scale), Vec3(0.025f * scale), 4, 2);
        mesh.Ball(at + Vec3(-0.07f * scale, 0.24f * scale, -0.02f * scale), Vec3(0.02f * scale), 4, 2);
    };
    mushroom({-0.04f, 0.0f, 0.02f}, 1.0f);
    mushroom({0.16f, 0.0f, -0.1f}, 0.65f);
    mushroom({-0.17f, 0.0f, -0.14f}, 0.5f);
    mesh.Glowing(0.0f);
    MeshLook look = Matte(0.22f);
    // Only the glowing kind lights the ground; with the radius left at 0 the renderer skips its
    // pool.
    if (glowing) look.lightRadius = 0.55f;
    return mesh.Build(look);
}

MeshData LanternMesh() {
    MeshBuilder mesh;
    mesh.Painted(kCharcoal);
    mesh.Column(Vec3(0.0f), 0.05f, 0.04f, 0.05f, 6);
    mesh.Column(Vec3(0.0f), 0.025f, 0.02f, 0.55f, 5);
    // The lamp hangs under a little roof.
    mesh.Box({-0.075f, 0.52f, -0.075f}, {0.075f, 0.545f, 0.075f});
    mesh.Column({0.0f, 0.7f, 0.0f}, 0.1f, 0.0f, 0.08f, 4);
    // The glass takes the skin's colour, which the renderer also uses for the pool of light. It
    // fills the space from the plate's top at 0.545 to the roof's base at 0.7.
    mesh.Tinted().Glowing(1.0f);
    mesh.Box({-0.06f, 0.545f, -0.06f}, {0.06f, 0.7f, 0.06f});
    mesh.Glowing(0.0f);
    return mesh.Build({0.1f, 10.0f, 0.16f, 0.85f});
}

MeshData TentMesh() {
    MeshBuilder mesh;
    mesh.Tinted();
    // An A-frame along z, open towards the camera.
    const float hx = 0.33f, hz = 0.34f, apex = 0.5f;
    const Vec3 a(-hx, 0.0f, -hz), b(hx, 0.0f, -hz), c(hx, 0.0f, hz), d(-hx, 0.0f, hz);
    // Both ends of the ridge reach 0.03 past the base, so the end walls lean outwards. The slopes
    // stay flat, since their upper and lower edges both run along z.
    const Vec3 front(0.0f, apex, -hz - 0.03f), back(0.0f, apex, hz + 0.03f);
    mesh.Quad(a, front, back, d, Vec3(-1.0f, 0.5f, 0.0f));
    mesh.Quad(b, front, back, c, Vec3(1.0f, 0.5f, 0.0f));
    mesh.Triangle(a, b, front, Vec3(0.0f, 0.0f, -1.0f));
    mesh.Triangle(d, c, back, Vec3(0.0f, 0.0f, 1.0f));
    mesh.Painted(0x2a2220);  // the door
    // The door follows the leaning wall just in front of it: at height 0.3 the wall is at -hz -
    // 0.018 and the door at -hz - 0.02. On the same plane the two would flicker.
    mesh.Triangle(Vec3(-0.14f, 0.0f, -hz - 0.012f), Vec3(0.14f, 0.0f, -hz - 0.012f), Vec3(0.0f, 0.3f, -hz - 0.02f),
                  Vec3(0.0f, 0.0f, -1.0f));
    mesh.Painted(kLightWood);  // the ridge pole
    // A turn of 90 degrees about x lays the column along +z. It runs from -0.4 to 0.4, so it
    // sticks out 0.03 past each end of the ridge.
    mesh.Place(Turned({0.0f, apex + 0.01f, -hz - 0.06f}, 90.0f, Vec3(1.0f, 0.0f, 0.0f)));
    mesh.Column(Vec3(0.0f), 0.014f, 0.014f, 2.0f * hz + 0.12f, 4);
    mesh.Unplaced();
    return mesh.Build(Matte(0.42f));
}

MeshData CampfireMesh() {
    MeshBuilder mesh;
    mesh.Painted(kStone);
    for (int i = 0; i < 7; ++i) {
        const float a = float(i) * 2.0f * kPi / 7.0f;
        // The pattern changes with i, so the seven stones differ in outline.
        Lump(mesh, {0.2f * std::sin(a), 0.0f, 0.2f * std::cos(a)}, {0.06f, 0.05f, 0.06f}, 5, 2, 20 + i, true);
    }
    mesh.Painted(kBark);
    for (float yaw : {30.0f, 150.0f}) {
        mesh.Place(
            Turned({0.0f, 0.04f, 0.0f}, 90.0f, Vec3(std::cos(yaw * kPi / 180.0f), 0.0f, std::sin(yaw * kPi / 180.0f))));
        // Starting at -0.15 with length 0.3 centres the log on the turning point, so the two logs
        // cross in the middle.
        mesh.Column({0.0f, -0.15f, 0.0f}, 0.03f, 0.03f, 0.3f, 5);
    }
    mesh.Unplaced().Tinted().Glowing(1.0f);
    mesh.Column({0.0f, 0.04f, 0.0f}, 0.1f, 0.0f, 0.26f, 5);
    mesh.Painted(0xffe27a);
    mesh.Column({0.02f, 0.04f, -0.02f}, 0.05f, 0.0f, 0.16f, 5);
    mesh.Glowing(0.0f);
    MeshLook look = Matte(0.26f);
    look.lightRadius = 1.0f;
    return mesh.Build(look);
}

MeshData FallbackMesh() {
    MeshBuilder mesh;
    mesh.Tinted();
    mesh.Box({-0.16f, 0.0f, -0.16f}, {0.16f, 0.3f, 0.16f});
    return mesh.Build(Matte(0.24f));
}

}  // namespace Kelvane::App
