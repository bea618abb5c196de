/*
 * Checks how the renderers in a scene become the opaque and transparent lists: which pieces enter,
 * in what order, and with what colour, emission and placement. A test places pieces in its own
 * fresh engine, collects the lists through the fixture's camera and compares names or item fields.
 * Items point back to their renderers, so they are read while the engine is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/draw_list.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::App {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<DrawItem>& items) {
    Names names;
    for (const DrawItem& item : items) names.push_back(item.renderer->GetSceneObject().Name());
    return names;
}

// A camera above the board looking along +z, and pieces placed along its view.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        SceneObject& object = engine.CreateObject("camera");
        object.GetTransform().SetPosition({0.0f, 5.0f, -5.0f});
        camera = &object.AddComponent<Camera>();
    }

    // Every piece shares the "tile" mesh, so pieces differ just by material, depth and sorting
    // order. The renderer comes back by reference so that a test can still change it before
    // collecting.
    Renderer& Piece(const std::string& name, float z, const std::shared_ptr<Material>& material, int32_t order = 0) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        Renderer& renderer = AddRenderer(object, "tile", material);
        renderer.sortingOrder = order;
        return renderer;
    }

    // Starts from an empty list on each call, so a test may change the scene or the camera and
    // collect again.
    DrawList Collect() {
        DrawList list;
        CollectDrawList(engine.Rendering(), *camera, engine.Rendering().Property("_EmissionColor"), list);
        return list;
    }

    // Must stay above the materials: members are initialised in declaration order, and the
    // initialisers below already call into the engine.
    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Material> solid = engine.Rendering().CreateMaterial("solid", Color::FromHex(0x808080));
    std::shared_ptr<Material> glass = engine.Rendering().CreateMaterial("glass", Color::FromHex(0x808080, 0.5f), true);
};

// Sorting order outranks depth: farthest first would give early (z 2), late (z 1), middle (z 0),
// but orders -1, 0 and 2 put middle before late. The opaque pieces keep the order they were made
// in, though solid b is nearer.
TEST_F(DrawListTest, OpaquePiecesInJoiningOrderThenTransparentOnesBySortingOrder) {
    Piece("glass late", 1.0f, glass, 2);
    Piece("solid a", 3.0f, solid);
    Piece("glass early", 2.0f, glass, -1);
    Piece("solid b", 1.0f, solid);
    Piece("glass middle", 0.0f, glass, 0);
    const DrawList list = Collect();
    EXPECT_EQ(NamesOf(list.opaque), (Names{"solid a", "solid b"}));
    EXPECT_EQ(NamesOf(list.transparent), (Names{"glass early", "glass middle", "glass late"}));
}

// With equal sorting orders depth decides. Seen from z -5 the pieces lie 5, 11 and 8 units along
// the view, so they come out as far, middle, near, and each one blends over what is behind it.
TEST_F(DrawListTest, TransparentPiecesOfOneOrderBlendFarthestFirst) {
    Piece("near", 0.0f, glass);
    Piece("far", 6.0f, glass);
    Piece("middle", 3.0f, glass);
    EXPECT_EQ(NamesOf(Collect().transparent), (Names{"far", "middle", "near"}));
}

TEST_F(DrawListTest, ACameraDrawsOnlyTheLayersItsMaskHolds) {
    Piece("board", 0.0f, solid);
    Renderer& preview = Piece("preview", 0.0f, solid);
    preview.GetSceneObject().SetLayer(8);
    camera->cullingMask = kEveryLayer & ~LayerBit(8);
    EXPECT_EQ(NamesOf(Collect().opaque), (Names{"board"}));
    // The same scene with the opposite mask: now the board is left out, which shows that the mask
    // picks the layers and not the order of the pieces.
    camera->cullingMask = LayerBit(8);
    EXPECT_EQ(NamesOf(Collect().opaque), (Names{"preview"}));
}

TEST_F(DrawListTest, ARenderersOwnColourAndEmissionWinOverItsMaterial) {
    Renderer& renderer = Piece("marker", 0.0f, solid);
    MaterialPropertyBlock block;
    block.SetColor(kMainColorProperty, Color::FromHex(0xff0000));
    // Set under the same property that Collect passes on; an emission stored under another one
    // would not reach the item.
    block.SetColor(engine.Rendering().Property("_EmissionColor"), Color{0.5f, 0.5f, 0.5f, 1.0f});
    renderer.SetPropertyBlock(block);
    Piece("plain", 0.0f, solid);
    const DrawList list = Collect();
    // Stops here on a wrong count, since the checks below index both items: 0 is the marker and 1
    // the plain piece, in joining order.
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.opaque[0].color, Color::FromHex(0xff0000));
    EXPECT_EQ(list.opaque[0].emission.r, 0.5f);
    // The plain piece has no block, so it falls back to the material's colour and to no emission,
    // although it shares that material with the marker.
    EXPECT_EQ(list.opaque[1].color, solid->color);
    EXPECT_EQ(list.opaque[1].emission.r, 0.0f);
    EXPECT_EQ(solid->color, Color::FromHex(0x808080));  // the shared material is untouched
}

// A renderer turning clear (the faded-out hole) or a piece waiting at scale 0 for its appear
// animation leaves no pixel: neither is drawn. A translucent override makes an opaque material's
// piece blend with the transparent ones.
TEST_F(DrawListTest, PiecesThatCannotShowAreLeftOutAndTranslucentOnesBlend) {
    const auto clear = engine.Rendering().CreateMaterial("clear", Color::FromHex(0x808080, 0.0f), true);
    Piece("hole", 0.0f, clear);
    Piece("waiting", 0.0f, solid).GetTransform().SetLocalScale(Vec3(0.0f));
    // Alpha 0.3 from the block, not the opaque material, decides the list this piece goes to.
    Renderer& fading = Piece("fading", 0.0f, solid);
    MaterialPropertyBlock block;
    block.SetColor(kMainColorProperty, Color::FromHex(0x808080, 0.3f));
    fading.SetPropertyBlock(block);
    Piece("flat", 0.0f, solid).GetTransform().SetLocalScale({1.0f, 0.01f, 1.0f});  // thin, not nothing
    const DrawList list = Collect();
    EXPECT_EQ(NamesOf(list.opaque), (Names{"flat"}));
    EXPECT_EQ(NamesOf(list.transparent), (Names{"fading"}));
}

TEST_F(DrawListTest, ItemsCarryTheirWorldPlacement) {
    SceneObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    SceneObject& child = engine.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    AddRenderer(child, "gold", solid);
    const DrawList list = Collect();
    ASSERT_EQ(list.opaque.size(), 1u);
    // Column 3 of the matrix is the translation: the parent's (2, 0, 3) plus the child's local (1,
    // 0, 0) gives (3, 0, 3).
    EXPECT_EQ(Vec3(list.opaque[0].model[3]), Vec3(3.0f, 0.0f, 3.0f));
    EXPECT_EQ(engine.Rendering().MeshName(list.opaque[0].mesh), "gold");
}

}  // namespace
}  // namespace Kelvane::App
