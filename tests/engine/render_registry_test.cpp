/*
 * Checks the registry a front end draws from: which renderers and cameras it lists, in which
 * order, and the ids it gives to properties, meshes, materials and render targets. Components
 * enter the lists when they are enabled on an active, woken object and leave when that ends, so
 * the tests switch objects and compare the names listed. Renderers keep the order in which they
 * were enabled, while cameras sort by depth first. Property blocks use the interned ids to
 * override a material for one renderer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"

namespace Kelvane {
namespace {

using Names = std::vector<std::string>;

// Works for both registry lists, since their elements are components that lead back to a named
// object. Comparing names keeps the expected lists readable.
template <class List>
Names ObjectNames(const List& list) {
    Names names;
    for (const auto& component : list) names.push_back(component.GetSceneObject().Name());
    return names;
}

Names Renderers(const Engine& engine) { return ObjectNames(engine.Rendering().Renderers()); }
Names Cameras(const Engine& engine) { return ObjectNames(engine.Rendering().Cameras()); }

class RenderRegistryTest : public ::testing::Test {
protected:
    Renderer& Add(const std::string& name, SceneObject* parent = nullptr) {
        return AddRenderer(engine.CreateObject(name, parent), "tile", material);
    }
    Camera& AddCamera(const std::string& name, int32_t depth) {
        Camera& camera = engine.CreateObject(name).AddComponent<Camera>();
        // The camera may already be listed when its depth is set, so SetDepth has to move it to
        // its place.
        camera.SetDepth(depth);
        return camera;
    }

    // Must be declared before the material, whose initializer calls the engine; members are
    // initialized in the order of their declaration.
    Engine engine;
    std::shared_ptr<Material> material = engine.Rendering().CreateMaterial("path");
};

TEST_F(RenderRegistryTest, RenderersAreListedWhileEnabledOnActiveObjects) {
    Renderer& a = Add("a");
    Renderer& b = Add("b");
    SceneObject& parent = engine.CreateObject("parent");
    Add("c", &parent);
    EXPECT_EQ(Renderers(engine), (Names{"a", "b", "c"}));

    b.SetEnabled(false);
    EXPECT_EQ(Renderers(engine), (Names{"a", "c"}));
    b.SetEnabled(true);  // back at the end: the others keep their order
    EXPECT_EQ(Renderers(engine), (Names{"a", "c", "b"}));
    parent.SetActive(false);  // a parent switched off takes its children's renderers with it
    EXPECT_EQ(Renderers(engine), (Names{"a", "b"}));

    // Destroyed objects are drawn until the frame removes them, and never after.
    engine.Destroy(a.GetSceneObject());
    // Destroy alone leaves the list as it was; the step below takes a out.
    EXPECT_EQ(Renderers(engine), (Names{"a", "b"}));
    engine.Step(0.1f);
    EXPECT_EQ(Renderers(engine), (Names{"b"}));
    engine.Destroy(parent);  // inactive: nothing of it is listed, before or after
    engine.Step(0.1f);
    EXPECT_EQ(Renderers(engine), (Names{"b"}));
    EXPECT_EQ(engine.Rendering().Renderers().Size(), 1u);
}

TEST_F(RenderRegistryTest, RenderersWaitForTheirObjectToWakeAndForTheTreeToBeBuilt) {
    SceneObject& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    // AddRenderer on an inactive object must not list anything yet; the renderer appears when the
    // object first wakes.
    AddRenderer(hidden, "tile", material);
    {
        // While the scope is open, new objects are built without waking, so "built" is missing
        // from the list until Close.
        Engine::BuildScope scope(engine);
        Add("built");
        EXPECT_EQ(Renderers(engine), Names{});
        scope.Close();
    }
    EXPECT_EQ(Renderers(engine), (Names{"built"}));
    hidden.SetActive(true);
    // "hidden" was created first but enabled last, and the list follows the order of enabling.
    EXPECT_EQ(Renderers(engine), (Names{"built", "hidden"}));
}

TEST_F(RenderRegistryTest, APieceReturnedToThePoolAndTakenAgainInOneFrameIsListedOnce) {
    Renderer& tile = Add("tile");
    Add("other");
    // Repeated so that an entry left over from one round would show up as a duplicate in the next.
    for (int frame = 0; frame < 3; ++frame) {
        tile.GetSceneObject().SetActive(false);
        EXPECT_EQ(Renderers(engine), (Names{"other"}));
        tile.GetSceneObject().SetActive(true);
        // Coming back counts as a new entry, so the tile goes behind "other" even though it was
        // created first.
        EXPECT_EQ(Renderers(engine), (Names{"other", "tile"}));
        engine.Step(0.1f);
        EXPECT_EQ(Renderers(engine), (Names{"other", "tile"}));
    }
    // Taken out and destroyed in the same frame: gone for good.
    tile.GetSceneObject().SetActive(false);
    engine.Destroy(tile.GetSceneObject());
    // Activating the object again does not cancel the pending Destroy; the next step still removes
    // it.
    tile.GetSceneObject().SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(Renderers(engine), (Names{"other"}));
}

TEST_F(RenderRegistryTest, CamerasAreWalkedByDepthThenInTheOrderTheyWereEnabled) {
    AddCamera("game", 0);
    Camera& preview = AddCamera("preview", -1);
    AddCamera("overlay", 5);
    AddCamera("second_game", 0);
    // Depths -1, 0, 0 and 5. The two cameras at 0 keep the order in which they were enabled, so
    // "game" precedes "second_game".
    EXPECT_EQ(Cameras(engine), (Names{"preview", "game", "second_game", "overlay"}));

    preview.SetDepth(10);
    // Raising the depth from -1 to 10 moves a listed camera from the front to the back at once.
    EXPECT_EQ(Cameras(engine), (Names{"game", "second_game", "overlay", "preview"}));
    preview.SetEnabled(false);
    preview.SetDepth(0);  // remembered while off, applied when it comes back
    EXPECT_EQ(Cameras(engine), (Names{"game", "second_game", "overlay"}));
    preview.SetEnabled(true);
    // The remembered depth 0 puts it level with the two game cameras, and it comes after them
    // because it was enabled last.
    EXPECT_EQ(Cameras(engine), (Names{"game", "second_game", "preview", "overlay"}));

    engine.Destroy(preview.GetSceneObject());
    engine.Step(0.1f);
    EXPECT_EQ(Cameras(engine), (Names{"game", "second_game", "overlay"}));
}

TEST_F(RenderRegistryTest, CullingMasksSeparateTheGameFromAStorePreview) {
    constexpr int32_t kPreviewLayer = 5;
    Camera& game = AddCamera("game", 0);
    // Every layer except 5, so the two masks share no layer and no renderer is seen by both
    // cameras.
    game.cullingMask = kEveryLayer & ~LayerBit(kPreviewLayer);
    Camera& preview = AddCamera("preview", -1);
    preview.cullingMask = LayerBit(kPreviewLayer);
    preview.renderTarget = engine.Rendering().CreateRenderTarget(256, 256, true);

    Add("board");
    SceneObject& stage = engine.CreateObject("stage");
    stage.SetLayer(kPreviewLayer);
    // The child needs the layer set on its own object; being parented to the stage is not enough,
    // as the next one shows.
    Add("skin", &stage).GetSceneObject().SetLayer(kPreviewLayer);
    Add("unlayered_child", &stage);  // layers are not inherited
    Add("scenery");

    std::vector<Names> seen;
    for (const Camera& camera : engine.Rendering().Cameras()) {
        Names names;
        for (const Renderer& renderer : engine.Rendering().Renderers())
            if (camera.Sees(renderer)) names.push_back(renderer.GetSceneObject().Name());
        seen.push_back(names);
    }
    // The preview's result comes first because its depth of -1 puts it ahead of the game camera in
    // the walk.
    EXPECT_EQ(seen, (std::vector<Names>{{"skin"}, {"board", "unlayered_child", "scenery"}}));
}

TEST_F(RenderRegistryTest, LayersRunFromZeroToThirtyOne) {
    SceneObject& o = engine.CreateObject("o");
    EXPECT_EQ(o.Layer(), 0);
    o.SetLayer(31);
    EXPECT_EQ(o.Layer(), 31);
    EXPECT_THROW(o.SetLayer(32), std::out_of_range);
    EXPECT_THROW(o.SetLayer(-1), std::out_of_range);
    // A rejected layer leaves the previous value in place.
    EXPECT_EQ(o.Layer(), 31);
}

TEST(RenderIds, NamesInternOnceToDenseStableAndDistinctIds) {
    Engine engine;
    RenderRegistry& r = engine.Rendering();
    const PropertyId emission = r.Property("_EmissionColor");
    const PropertyId glint = r.Property("_Glint");
    EXPECT_EQ(r.Property("_EmissionColor"), emission);
    EXPECT_NE(emission, glint);
    EXPECT_NE(emission, kMainColorProperty);
    // The main colour has a fixed id known at compile time, and looking it up by name must lead to
    // that same id.
    EXPECT_EQ(r.Property(kMainColorName), kMainColorProperty);
    EXPECT_EQ(r.PropertyName(emission), "_EmissionColor");
    // The main colour and the two names interned above; asking for "_EmissionColor" twice added
    // nothing.
    EXPECT_EQ(r.PropertyCount(), 3);

    // Meshes and properties count separately, from 0, so a front end indexes arrays by them.
    const MeshId tile = r.Mesh("tile");
    const MeshId gold = r.Mesh("gold");
    EXPECT_EQ(tile.Index(), 0);
    EXPECT_EQ(gold.Index(), 1);
    // The string is put together at run time, so the match depends on the characters and not on
    // the address of a literal.
    EXPECT_EQ(r.Mesh(std::string("ti") + "le"), tile);
    EXPECT_EQ(r.MeshName(gold), "gold");
    EXPECT_EQ(r.MeshCount(), 2);
    // A default id is not valid, and its name reads as an empty string instead of failing.
    EXPECT_FALSE(MeshId().Valid());
    EXPECT_EQ(r.MeshName(MeshId()), "");

    // Another engine set up the same way hands out the same ids.
    Engine other;
    // Holds because ids follow the order of first use: "tile" is the first mesh in both engines
    // and "_EmissionColor" the first property after the main colour.
    EXPECT_EQ(other.Rendering().Mesh("tile"), tile);
    EXPECT_EQ(other.Rendering().Property("_EmissionColor"), emission);
}

TEST(RenderIds, MaterialsAndRenderTargetsEachHaveTheirOwnId) {
    Engine engine;
    RenderRegistry& r = engine.Rendering();
    const auto first = r.CreateMaterial("Gold", Color::FromHex(0xf2c230));
    const auto second = r.CreateMaterial("Gold", Color::FromHex(0xf2c230));
    // Materials are not interned like names: equal name and colour still give two materials with
    // separate ids.
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_EQ(r.MaterialCount(), 2);

    const auto screen = r.CreateRenderTarget(512, 256, true);
    const auto flat = r.CreateRenderTarget(128, 128, false);
    EXPECT_NE(screen->Id(), flat->Id());
    EXPECT_EQ(screen->Width(), 512);
    EXPECT_EQ(screen->Height(), 256);
    EXPECT_TRUE(screen->HasDepthBuffer());
    EXPECT_FALSE(flat->HasDepthBuffer());
    const RenderTargetId id = screen->Id();
    screen->Resize(0, 300);  // same target, same id: the front end reallocates its texture
    EXPECT_EQ(screen->Id(), id);
    // The requested width of 0 is raised to 1, while the height of 300 is taken as given.
    EXPECT_EQ(screen->Width(), 1);
    EXPECT_EQ(screen->Height(), 300);

    Camera& camera = engine.CreateObject("preview").AddComponent<Camera>();
    camera.renderTarget = flat;
    // The size comes from the render target; no screen size was fed to this engine.
    EXPECT_EQ(camera.PixelSize(), Vec2(128, 128));
}

TEST(RenderIds, APropertyBlockHoldsSeveralValuesByIdAndLeavesTheMaterialAlone) {
    Engine engine;
    RenderRegistry& r = engine.Rendering();
    const PropertyId emission = r.Property("_EmissionColor");
    const PropertyId glint = r.Property("_Glint");
    const auto gold = r.CreateMaterial("Gold", Color::FromHex(0xf2c230));
    Renderer& renderer = AddRenderer(engine.CreateObject("bar"), "gold", gold);

    MaterialPropertyBlock block;
    block.SetColor(emission, Color{1, 0.8f, 0.2f, 1});
    block.SetColor(kMainColorProperty, Color{1, 1, 1, 0.25f});
    block.SetFloat(glint, 0.5f);
    block.SetColor(emission, Color{1, 0.9f, 0.3f, 1});  // set again: replaced, not added
    renderer.SetPropertyBlock(block);

    const MaterialPropertyBlock& held = renderer.GetPropertyBlock();
    // Three SetColor calls leave two entries, since the second emission value replaced the first
    // and kept its position at index 0.
    ASSERT_EQ(held.Colors().size(), 2u);
    EXPECT_EQ(held.Colors()[0].property, emission);
    EXPECT_EQ(held.Colors()[0].value, (Color{1, 0.9f, 0.3f, 1}));
    EXPECT_EQ(held.GetColor(kMainColorProperty), (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(held.GetFloat(glint), 0.5f);
    // Colours and floats are looked up separately, so a property that was set only as a colour has
    // no float value.
    EXPECT_FALSE(held.GetFloat(emission).has_value());
    EXPECT_EQ(renderer.EffectiveColor().a, 0.25f);
    EXPECT_TRUE(renderer.IsTransparent());
    // The alpha of 0.25 lives in the renderer's block; the shared material keeps its colour.
    EXPECT_EQ(gold->color, Color::FromHex(0xf2c230));

    renderer.ClearPropertyBlock();
    EXPECT_TRUE(renderer.GetPropertyBlock().Empty());
    // With the block cleared, the renderer falls back to the colour of its material.
    EXPECT_EQ(renderer.EffectiveColor(), gold->color);
}

}  // namespace
}  // namespace Kelvane
