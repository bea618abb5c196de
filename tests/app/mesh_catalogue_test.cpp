#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/meshes/mesh_builder.h"
#include "app/render/meshes/mesh_catalogue.h"
#include "scene/environment_skins.h"

namespace Kelvane::App {
namespace {

constexpr float kEpsilon = 1e-4f;

Vec3 Centroid(const MeshData& mesh) {
    Vec3 sum(0.0f);
    for (const MeshVertex& v : mesh.vertices) sum += v.position;
    return sum / float(mesh.vertices.size());
}

// The normal each triangle carries is the one its corners' turn gives: a left-handed world's front
// faces run clockwise, cross(b - a, c - a) pointing out of the front.
TEST(MeshCatalogueTest, EveryTriangleFacesTheWayItsNormalSays) {
    for (std::string_view id : BuiltMeshIds()) {
        const MeshData mesh = BuildMesh(id);
        ASSERT_GT(mesh.TriangleCount(), 0u) << id;
        ASSERT_EQ(mesh.vertices.size() % 3, 0u) << id;
        for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const MeshVertex& a = mesh.vertices[3 * t];
            const MeshVertex& b = mesh.vertices[3 * t + 1];
            const MeshVertex& c = mesh.vertices[3 * t + 2];
            const Vec3 turn = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            ASSERT_NEAR(glm::dot(turn, a.normal), 1.0f, 1e-3f) << id << " triangle " << t;
            ASSERT_EQ(a.normal, b.normal) << id;
            ASSERT_EQ(a.normal, c.normal) << id;
        }
    }
}

// Convex pieces seen from outside show their front faces everywhere: a face turned inward would
// vanish under back-face culling and leave a hole in the piece.
TEST(MeshCatalogueTest, ConvexPiecesFaceOutward) {
    for (std::string_view id : {"tile", "ground"}) {
        const MeshData mesh = BuildMesh(id);
        const Vec3 centre = Centroid(mesh);
        for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const Vec3 mid = (mesh.vertices[3 * t].position + mesh.vertices[3 * t + 1].position +
                              mesh.vertices[3 * t + 2].position) /
                             3.0f;
            ASSERT_GT(glm::dot(mesh.vertices[3 * t].normal, mid - centre), 0.0f) << id << " triangle " << t;
        }
    }
}

TEST(MeshCatalogueTest, TilesLeaveAGrooveAndReachBelowTheGround) {
    const MeshData tile = BuildMesh("tile");
    EXPECT_NEAR(tile.BoundsMax().y, 0.0f, kEpsilon);
    EXPECT_NEAR(tile.BoundsMin().y, -kTileDepth, kEpsilon);
    EXPECT_LT(tile.BoundsMax().x, 0.49f);  // neighbours never touch: the grid reads by its grooves
    EXPECT_GT(tile.BoundsMax().x, 0.45f);
    EXPECT_NEAR(tile.BoundsMin().z, -tile.BoundsMax().z, kEpsilon);
    // The top face is smaller than the body: the rim is bevelled.
    float topHalf = 0.0f;
    for (const MeshVertex& v : tile.vertices)
        if (std::abs(v.position.y) < kEpsilon) topHalf = std::max(topHalf, v.position.x);
    EXPECT_LT(topHalf, tile.BoundsMax().x - 0.05f);

    // The ground strips are scaled unit blocks whose top the board lays just under the tiles' tops.
    const MeshData ground = BuildMesh("ground");
    EXPECT_EQ(ground.BoundsMin(), Vec3(-0.5f));
    EXPECT_EQ(ground.BoundsMax(), Vec3(0.5f));
}

// The rail tiles' bed lies on the tile's flat top, inside the bevel, and only partly covers the
// tile's colour with its own: the material (and so the tiles' fades) still shows through.
TEST(MeshCatalogueTest, RailBedsLieInsideTheTileTopAndKeepPartOfItsColour) {
    const MeshData tile = BuildMesh("tile");
    float topHalf = 0.0f;
    for (const MeshVertex& v : tile.vertices)
        if (std::abs(v.position.y) < kEpsilon) topHalf = std::max(topHalf, v.position.x);
    const MeshData bed = BuildMesh("rail_bed");
    EXPECT_LT(bed.BoundsMax().x, topHalf);
    EXPECT_LT(bed.BoundsMax().z, topHalf);
    EXPECT_GT(bed.BoundsMax().y, 0.0f);
    EXPECT_LT(bed.BoundsMax().y, BuildMesh("sleepers_Straight").BoundsMax().y);  // under the sleepers' tops
    for (const MeshVertex& v : bed.vertices) {
        EXPECT_GT(v.paint.w, 0.1f);
        EXPECT_LT(v.paint.w, 0.9f);
        EXPECT_LT(v.paint.x + v.paint.y + v.paint.z, 1.5f);  // darker than mid grey: earth, not light
    }
}

// Which cell edges a rail shape reaches, at rotation 0: up is +z, right +x.
struct Reach {
    bool up, right, down, left;
};

Reach EdgesReached(const MeshData& rails) {
    Reach reach{};
    for (const MeshVertex& v : rails.vertices) {
        const Vec3 p = v.position;
        reach.up = reach.up || (std::abs(p.z - 0.5f) < kEpsilon && std::abs(p.x) < 0.25f);
        reach.down = reach.down || (std::abs(p.z + 0.5f) < kEpsilon && std::abs(p.x) < 0.25f);
        reach.right = reach.right || (std::abs(p.x - 0.5f) < kEpsilon && std::abs(p.z) < 0.25f);
        reach.left = reach.left || (std::abs(p.x + 0.5f) < kEpsilon && std::abs(p.z) < 0.25f);
    }
    return reach;
}

TEST(MeshCatalogueTest, EachRailShapeJoinsTheEdgesItsRotationZeroJoins) {
    struct Case {
        const char* id;
        Reach reach;
    };
    // board/rail_shapes.h: straight up and down, turn up and right, three-way up, right and down.
    const Case cases[] = {{"rails_Straight", {true, false, true, false}},
                          {"rails_Turn", {true, true, false, false}},
                          {"rails_Cross3", {true, true, true, false}},
                          {"rails_Cross4", {true, true, true, true}}};
    for (const Case& c : cases) {
        const MeshData rails = BuildMesh(c.id);
        const Reach reach = EdgesReached(rails);
        EXPECT_EQ(reach.up, c.reach.up) << c.id;
        EXPECT_EQ(reach.right, c.reach.right) << c.id;
        EXPECT_EQ(reach.down, c.reach.down) << c.id;
        EXPECT_EQ(reach.left, c.reach.left) << c.id;
        EXPECT_NEAR(rails.BoundsMax().y, kRailTop, kEpsilon) << c.id;
        // The sleepers lie under the rails, on the tile.
        const MeshData sleepers = BuildMesh(std::string("sleepers_") + (c.id + std::string_view("rails_").size()));
        EXPECT_NEAR(sleepers.BoundsMin().y, 0.0f, kEpsilon) << c.id;
        EXPECT_LT(sleepers.BoundsMax().y, rails.BoundsMax().y) << c.id;
    }
}

TEST(MeshCatalogueTest, GoldStandsOnTheRailsAndGlints) {
    const MeshData gold = BuildMesh("gold");
    EXPECT_NEAR(gold.BoundsMin().y, kRailTop, kEpsilon);
    EXPECT_GT(gold.look.specular, BuildMesh("rails_Straight").look.specular);
    EXPECT_GT(gold.look.shadowRadius, 0.0f);
}

TEST(MeshCatalogueTest, PiecesThatLieFlatCastNoShadowAndRaisedOnesDo) {
    for (std::string_view id : {"tile", "ground", "rails_Straight", "sleepers_Turn", "path_marker"})
        EXPECT_EQ(BuildMesh(id).look.shadowRadius, 0.0f) << id;
    for (std::string_view id : {"gold", "mine", "cart", "tree_round", "snowman"})
        EXPECT_GT(BuildMesh(id).look.shadowRadius, 0.0f) << id;
}

// A pool of light at night comes from a piece's own flame or glass, drawn in the material's colour:
// so a piece that casts one has a self-lit part that takes the material's colour too.
TEST(MeshCatalogueTest, TheLampsAndTheFireLightTheGroundFromAPartThatShinesInTheirColour) {
    for (std::string_view id : {"lantern", "campfire", "mushroom_glow"})
        EXPECT_GT(BuildMesh(id).look.lightRadius, 0.0f) << id;
    for (std::string_view id : {"tile", "ground", "gold", "cart", "path_marker", "mushroom", "tent", "tree_pine"})
        EXPECT_EQ(BuildMesh(id).look.lightRadius, 0.0f) << id;
    for (std::string_view id : BuiltMeshIds()) {
        const MeshData mesh = BuildMesh(id);
        if (mesh.look.lightRadius <= 0.0f) continue;
        const bool shinesInItsColour = std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [](const MeshVertex& v) {
            return v.glow >= 0.5f && v.paint.w == 0.0f;
        });
        EXPECT_TRUE(shinesInItsColour) << id;
        EXPECT_LE(mesh.look.lightRadius, 1.0f) << id << " would light the cells beyond its neighbours";
    }
}

// Scenery stands on the ground and inside its cell, so that neighbours never pierce each other.
TEST(MeshCatalogueTest, EveryShippedSkinsSceneryHasAMeshOfItsOwnWithinItsCell) {
    for (const Dunmoor::SkinLook& skin : Dunmoor::SkinLooks()) {
        for (const Dunmoor::SceneryLook& piece : skin.scenery) {
            EXPECT_TRUE(IsBuiltMesh(piece.mesh)) << skin.name << " " << piece.mesh;
            const MeshData mesh = BuildMesh(piece.mesh);
            EXPECT_NEAR(mesh.BoundsMin().y, 0.0f, 0.02f) << piece.mesh;
            EXPECT_LE(std::max(mesh.BoundsMax().x, -mesh.BoundsMin().x), 0.5f) << piece.mesh;
            EXPECT_LE(std::max(mesh.BoundsMax().z, -mesh.BoundsMin().z), 0.5f) << piece.mesh;
        }
    }
}

TEST(MeshCatalogueTest, AnUnknownIdGetsTheNeutralBlock) {
    EXPECT_FALSE(IsBuiltMesh("giant_squid"));
    const MeshData unknown = BuildMesh("giant_squid");
    ASSERT_GT(unknown.TriangleCount(), 0u);
    EXPECT_EQ(unknown.vertices.size(), BuildMesh("another_unknown").vertices.size());
    // Coloured by its material alone, so a skin's colour for the piece still shows.
    for (const MeshVertex& v : unknown.vertices) EXPECT_EQ(v.paint.w, 0.0f);
}

// A placement turns clockwise seen from above: a quarter turn takes up (+z) to right (+x), as
// the board's rotations do.
TEST(MeshBuilderTest, PlacementTurnsUpToRight) {
    const Vec4 turned = Placement(Vec3(0.0f), 90.0f) * Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(turned.x, 1.0f, kEpsilon);
    EXPECT_NEAR(turned.z, 0.0f, kEpsilon);
}

TEST(MeshBuilderTest, TrianglesTurnToFaceTheirHintWhateverTheirCornersOrder) {
    MeshBuilder mesh;
    mesh.Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    mesh.Triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    mesh.Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0});  // no area: dropped
    const MeshData data = mesh.Build();
    ASSERT_EQ(data.TriangleCount(), 2u);
    for (const MeshVertex& v : data.vertices) EXPECT_EQ(v.normal, Vec3(0.0f, 1.0f, 0.0f));
}

TEST(MeshBuilderTest, PaintFollowsThePartsAddedAfterIt) {
    MeshBuilder mesh;
    mesh.Painted(0xff0000).Box(Vec3(0.0f), Vec3(1.0f));
    mesh.Tinted().Glowing(1.0f).Box(Vec3(2.0f), Vec3(3.0f));
    const MeshData data = mesh.Build();
    ASSERT_EQ(data.TriangleCount(), 24u);
    EXPECT_EQ(data.vertices.front().paint, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(data.vertices.front().glow, 0.0f);
    EXPECT_EQ(data.vertices.back().paint.w, 0.0f);
    EXPECT_EQ(data.vertices.back().glow, 1.0f);
}

}  // namespace
}  // namespace Kelvane::App
