// The store's 3D preview: a rig that places itself, films into a target of its camera's size,
// and keeps one product copy on its own layer; and, in the game scene, a preview that the game
// camera never draws and that leaves the live skin and its scenery pool alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/environment_behaviour.h"
#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/framework/pool/pool_registry.h"
#include "scene/environment_skins.h"
#include "scene/headless_game.h"
#include "scene/skin_previews.h"
#include "scene/store_preview_rig.h"
#include "store/product_data.h"
#include "ui/store_preview_3d.h"

namespace Kelvane::Store {
namespace {

// RigScene gives this layer to the rig's root, and ProductTemplate sets no layer, so a copy found
// on it got it from the rig.
constexpr int32_t kRigLayer = 5;

// A product object whose template places its own root, so that a test can tell that the rig
// puts the copy where it wants it.
ObjectTemplate ProductTemplate(Engine& engine, std::string name) {
    // The material takes the name before the move below empties the string. It is made once per
    // template, so the copies built from one template share it.
    std::shared_ptr<Material> material = engine.Rendering().CreateMaterial(name);
    ObjectTemplate product;
    product.name = std::move(name);
    // The material is captured by value because the function runs later, when a copy is made, long
    // after this call has returned.
    product.build = [material](SceneObject& root) {
        // Position, turn and scale all differ from what the spawn test expects (zero, no turn,
        // scale 1), so a rig that forgot to reset one of them would fail that one's check.
        root.GetTransform().SetLocalPosition({3.0f, 4.0f, 5.0f});
        root.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        root.GetTransform().SetLocalScale(Vec3(2.0f));
        AddRenderer(root, "crate", material);
        // The child lets the tests see whether the rig's layer reaches below the copy's root, and
        // whether the whole copy goes when it is destroyed.
        AddRenderer(root.GetEngine().CreateObject("Lid", &root), "lid", material);
    };
    return product;
}

// One engine with a rig and two products, for either kind of preview. The engine stands first
// because the templates make their materials in it while the members are initialised, and because
// it must outlive them. The raw pointers are to things the engine owns.
template <class Preview>
struct RigScene {
    Engine engine;
    ObjectTemplate crate = ProductTemplate(engine, "Crate");
    ObjectTemplate barrel = ProductTemplate(engine, "Barrel");
    SceneObject* root = nullptr;
    Preview* preview = nullptr;
    Camera* camera = nullptr;
    // Kept so that the Init test can tell the rig's new target from the one the camera had. It
    // stays null when the camera films to the screen.
    std::shared_ptr<RenderTarget> sizingTarget;

    // A rig as a template would build it, its camera rendering into a target of `width` by
    // `height` (or into nothing, the screen, when `width` is 0).
    explicit RigScene(int32_t width = 300, int32_t height = 200) {
        // The screen's size reaches the engine with the pointer input. A camera without a target
        // is measured by it, which is where the 540 by 960 of the 0 by 0 case comes from.
        PointerFrame screen;
        screen.screenSize = {540.0f, 960.0f};
        engine.Input().Feed(screen);
        engine.Input().BeginFrame();

        // The scope is closed by hand at the end, once the preview has its position, camera and
        // product parent, so that whatever closing sets off finds the rig fully wired.
        Engine::BuildScope build(engine);
        root = &engine.CreateObject("Rig");
        root->SetLayer(kRigLayer);
        preview = &root->AddComponent<Preview>();
        // The root itself is not moved here. The tests find it at this position after Init, so the
        // position shows that Init did the placing.
        preview->spawnPosition = {100.0f, 0.0f, 100.0f};
        SceneObject& cameraObject = engine.CreateObject("PreviewCamera", root);
        camera = &cameraObject.AddComponent<Camera>();
        if (width > 0) sizingTarget = engine.Rendering().CreateRenderTarget(width, height, false);
        camera->renderTarget = sizingTarget;
        preview->previewCamera = camera;
        preview->productParent = &engine.CreateObject("ProductParent", root).GetTransform();
        build.Close();
    }

    // Either template may be null. Without a preview template the rig shows the product's own, and
    // without both it shows nothing.
    ProductData Product(const ObjectTemplate* productTemplate, const ObjectTemplate* previewTemplate = nullptr) {
        ProductData product;
        product.uniqueId = "product";
        product.productTemplate = productTemplate;
        product.previewTemplate = previewTemplate;
        return product;
    }

    // What stands under productParent now, destroyed or not.
    std::vector<SceneObject*> UnderParent() const {
        std::vector<SceneObject*> children;
        for (Transform* child : preview->productParent->Children()) children.push_back(&child->Object());
        return children;
    }
};

// The fixture holds nothing: each test makes its own RigScene, as the sizing test needs a fresh
// one per case. The type parameter runs every test of the suite for both kinds of preview, which
// must behave alike.
template <class Preview>
class StorePreviewTest : public ::testing::Test {};

using PreviewKinds = ::testing::Types<StorePreview3D, DummyStorePreview3D>;
// Puts a word into the test names where gtest would otherwise put the type's number. Any type but
// the dummy is called Base, so a third kind in PreviewKinds needs a name of its own here.
class PreviewKindNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, DummyStorePreview3D> ? "Dummy" : "Base";
    }
};
TYPED_TEST_SUITE(StorePreviewTest, PreviewKinds, PreviewKindNames);

TYPED_TEST(StorePreviewTest, InitPlacesTheRigAndRendersIntoANewTargetOfTheCamerasOutputSize) {
    struct Case {
        int32_t width, height;  // the camera's target; 0: the screen
        int32_t expectedWidth, expectedHeight;
    };
    // The 300 by 200 case would show width and height being swapped, which the square one cannot.
    // The last case has no target, so the size must come from the screen.
    for (const Case& c : {Case{300, 200, 300, 200}, Case{512, 512, 512, 512}, Case{0, 0, 540, 960}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        RigScene<TypeParam> scene(c.width, c.height);
        scene.preview->Init();

        EXPECT_EQ(scene.root->GetTransform().Position(), Vec3(100.0f, 0.0f, 100.0f));
        const std::shared_ptr<RenderTarget>& texture = scene.preview->Texture();
        ASSERT_NE(texture, nullptr);
        // The camera's first target serves for its size alone: Init makes another of that size and
        // points the camera at it.
        EXPECT_NE(texture, scene.sizingTarget);
        EXPECT_EQ(texture->Width(), c.expectedWidth);
        EXPECT_EQ(texture->Height(), c.expectedHeight);
        EXPECT_TRUE(texture->HasDepthBuffer());
        EXPECT_EQ(scene.camera->renderTarget, texture);
    }
}

TYPED_TEST(StorePreviewTest, SpawnProductPlacesOneCopyUnderTheParentOnTheRigsLayer) {
    RigScene<TypeParam> scene;
    scene.preview->Init();
    const ProductData product = scene.Product(&scene.crate);
    scene.preview->SpawnProduct(product);

    SceneObject* copy = scene.preview->ProductCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Crate");
    EXPECT_EQ(scene.UnderParent(), std::vector<SceneObject*>{copy});
    const Transform& placement = copy->GetTransform();
    EXPECT_EQ(placement.LocalPosition(), Vec3(0.0f));
    EXPECT_EQ(placement.LocalRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(placement.LocalScale(), Vec3(1.0f));
    // The rig stands at (100, 0, 100), and neither ProductParent nor the copy adds an offset, so
    // the copy ends up exactly in the rig's place.
    EXPECT_EQ(placement.Position(), Vec3(100.0f, 0.0f, 100.0f));
    EXPECT_EQ(copy->Layer(), kRigLayer);
    ASSERT_NE(copy->FindChild("Lid"), nullptr);
    EXPECT_EQ(copy->FindChild("Lid")->Layer(), kRigLayer);
}

TYPED_TEST(StorePreviewTest, APreviewObjectIsShownInsteadOfTheProductAndTheProductWhenThereIsNone) {
    RigScene<TypeParam> scene;
    scene.preview->Init();
    // With both templates given, the preview's wins. The later spawn leaves it null and falls back
    // on the product's own.
    scene.preview->SpawnProduct(scene.Product(&scene.crate, &scene.barrel));
    EXPECT_EQ(scene.preview->ProductCopy()->Name(), "Barrel");
    scene.engine.Step(0.02f);
    scene.preview->SpawnProduct(scene.Product(&scene.crate));
    EXPECT_EQ(scene.preview->ProductCopy()->Name(), "Crate");
}

TYPED_TEST(StorePreviewTest, ASecondSpawnReplacesTheCopyAndTheFirstGoesAtTheEndOfTheFrame) {
    RigScene<TypeParam> scene;
    scene.preview->Init();
    scene.preview->SpawnProduct(scene.Product(&scene.crate));
    SceneObject* first = scene.preview->ProductCopy();
    scene.preview->SpawnProduct(scene.Product(&scene.barrel));
    SceneObject* second = scene.preview->ProductCopy();

    ASSERT_NE(second, first);
    // The first copy can still be read here because destruction waits for the end of the frame.
    // After the Step below, its pointer must not be followed any more.
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(scene.UnderParent(), (std::vector<SceneObject*>{first, second}));  // until the frame ends

    scene.engine.Step(0.02f);
    EXPECT_EQ(scene.UnderParent(), std::vector<SceneObject*>{second});
    EXPECT_EQ(scene.engine.Find("Crate"), nullptr);
    EXPECT_EQ(scene.preview->ProductCopy(), second);
}

TYPED_TEST(StorePreviewTest, AProductWithoutAnyObjectClearsTheCopy) {
    RigScene<TypeParam> scene;
    scene.preview->Init();
    scene.preview->SpawnProduct(scene.Product(&scene.crate));
    SceneObject* first = scene.preview->ProductCopy();
    // Both templates are null here, so there is nothing to copy, yet the old copy still has to go.
    scene.preview->SpawnProduct(scene.Product(nullptr));
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(scene.preview->ProductCopy(), nullptr);
}

TYPED_TEST(StorePreviewTest, DestroyingTheRigDestroysItsCopyAndNothingElse) {
    RigScene<TypeParam> scene;
    SceneObject& bystander = scene.engine.CreateObject("Bystander");
    scene.preview->Init();
    scene.preview->SpawnProduct(scene.Product(&scene.crate));
    // Even a copy moved out from under the rig belongs to it.
    scene.preview->ProductCopy()->SetParent(nullptr);

    // The copy is no longer a child of the rig, so destroying the rig's children would miss it.
    // The preview has to destroy the copy it made by itself.
    scene.engine.Destroy(*scene.root);
    scene.engine.Step(0.02f);
    EXPECT_EQ(scene.engine.Find("Crate"), nullptr);
    EXPECT_EQ(scene.engine.Find("Lid"), nullptr);
    EXPECT_EQ(scene.engine.Find("Rig"), nullptr);
    EXPECT_EQ(scene.engine.Find("Bystander"), &bystander);
    // Rig, PreviewCamera, ProductParent, Crate and Lid are gone, which leaves the bystander alone.
    EXPECT_EQ(scene.engine.ObjectCount(), 1u);
}

TYPED_TEST(StorePreviewTest, ACopyFreedBySomeoneElseIsNoLongerTheRigsCopy) {
    RigScene<TypeParam> scene;
    scene.preview->Init();
    scene.preview->SpawnProduct(scene.Product(&scene.crate));
    // The copy is destroyed through the engine, behind the preview's back. Once the frame has
    // ended the object is freed, and the preview must answer null rather than a stale pointer.
    scene.engine.Destroy(*scene.preview->ProductCopy());
    scene.engine.Step(0.02f);
    EXPECT_EQ(scene.preview->ProductCopy(), nullptr);

    // And the next spawn and the rig's end touch nothing freed.
    scene.preview->SpawnProduct(scene.Product(&scene.barrel));
    EXPECT_EQ(scene.preview->ProductCopy()->Name(), "Barrel");
    scene.engine.Destroy(*scene.root);
    scene.engine.Step(0.02f);
    EXPECT_EQ(scene.engine.ObjectCount(), 0u);
}

}  // namespace
}  // namespace Kelvane::Store

namespace Kelvane::Dunmoor {
namespace {

// The rig of the game scene, made as the store screen makes it.
struct ScenePreview {
    HeadlessGame game;
    // Both point into the game's engine, which owns the rig, so they hold as long as the game does
    // and the rig is not destroyed.
    SceneObject* rig = nullptr;
    Store::StorePreview3D* preview = nullptr;

    ScenePreview() {
        game.Step();  // the scene starts: the first board and its skin are built
        const ObjectTemplate* rigTemplate = game.GetEngine().FindTemplate(kStorePreviewRigTemplate);
        // A constructor cannot use gtest's ASSERT macros, as they return a value from the
        // function. An exception ends the test with its message instead, before a null pointer is
        // followed.
        if (!rigTemplate) throw std::runtime_error("no preview rig registered");
        rig = &game.GetEngine().Instantiate(*rigTemplate);
        preview = rig->GetComponent<Store::StorePreview3D>();
        if (!preview) throw std::runtime_error("the rig has no preview component");
        // Making the rig from its template does not ready it for filming: whoever makes it calls
        // Init, and does so before the first SpawnProduct.
        preview->Init();
    }

    Engine& GetEngine() { return game.GetEngine(); }
    Camera& GameCamera() { return *game.Scene().Objects().cameraComponent; }
    // Throws on an unknown name, so that a missing template is reported by name and the reference
    // returned is valid.
    const ObjectTemplate& Named(std::string_view name) {
        const ObjectTemplate* found = GetEngine().FindTemplate(name);
        if (!found) throw std::runtime_error("no template " + std::string(name));
        return *found;
    }
    // The product is the real skin. With previewTemplate left null the rig therefore copies the
    // skin with its behaviour, which the scenery pool test needs.
    Store::ProductData Skin(std::string_view skin, const ObjectTemplate* previewTemplate = nullptr) {
        Store::ProductData product;
        product.uniqueId = "preview." + std::string(skin);
        product.productTemplate = &Named(skin);
        product.previewTemplate = previewTemplate;
        return product;
    }
    // Needs a copy to be standing: call it after a SpawnProduct that had something to show, as
    // ProductCopy is null otherwise.
    std::vector<Renderer*> CopyRenderers() const {
        return preview->ProductCopy()->GetComponentsInChildren<Renderer>(true);
    }
};

TEST(StorePreviewSceneTest, TheRigFilmsASquareImageFarFromTheBoard) {
    ScenePreview scene;
    EXPECT_EQ(scene.rig->GetTransform().Position(), kStorePreviewSpawnPosition);
    ASSERT_NE(scene.preview->Texture(), nullptr);
    EXPECT_EQ(scene.preview->Texture()->Width(), kStorePreviewPixels);
    EXPECT_EQ(scene.preview->Texture()->Height(), kStorePreviewPixels);
    EXPECT_EQ(scene.preview->previewCamera->renderTarget, scene.preview->Texture());
    // The game camera has no target and so still draws to the screen; the rig changed its own
    // camera alone.
    EXPECT_EQ(scene.GameCamera().renderTarget, nullptr);
}

TEST(StorePreviewSceneTest, OnlyThePreviewCameraDrawsThePreviewAndItDrawsNothingElse) {
    ScenePreview scene;
    scene.preview->SpawnProduct(scene.Skin(kDesertSkin, &scene.Named(SkinPreviewName(kDesertSkin))));
    const std::vector<Renderer*> product = scene.CopyRenderers();
    // With no renderers in the copy, the loop below would have nothing to prove about the preview
    // camera seeing its product.
    ASSERT_FALSE(product.empty());

    const Camera& previewCamera = *scene.preview->previewCamera;
    size_t boardRenderers = 0;
    for (const Renderer& renderer : scene.GetEngine().Rendering().Renderers()) {
        // Renderers are matched by address. Each one in the engine must be seen by exactly one of
        // the two cameras: the preview's if it belongs to the copy, the game's if not.
        const bool inPreview = std::find(product.begin(), product.end(), &renderer) != product.end();
        SCOPED_TRACE(renderer.GetSceneObject().Name());
        EXPECT_EQ(previewCamera.Sees(renderer), inPreview);
        EXPECT_EQ(scene.GameCamera().Sees(renderer), !inPreview);
        if (!inPreview) ++boardRenderers;
    }
    // Guards against an empty board, with which the half of the check about other renderers would
    // pass without testing anything.
    EXPECT_GT(boardRenderers, 0u);
}

TEST(StorePreviewSceneTest, EachSkinsPreviewShowsItsPaletteAndIsInert) {
    for (const SkinLook& skin : SkinLooks()) {
        SCOPED_TRACE(skin.name);
        ScenePreview scene;
        scene.preview->SpawnProduct(scene.Skin(skin.name, &scene.Named(SkinPreviewName(skin.name))));
        SceneObject& copy = *scene.preview->ProductCopy();

        std::vector<Color> colours;
        for (const Renderer* renderer : scene.CopyRenderers()) colours.push_back(renderer->EffectiveColor());
        // Of the scenery, the first piece's colour stands for the rest, so each look needs at
        // least one piece of scenery for front() to be valid.
        for (uint32_t rgb : {skin.ground, skin.path, skin.statics, skin.scenery.front().rgb})
            EXPECT_NE(std::find(colours.begin(), colours.end(), Color::FromHex(rgb)), colours.end()) << std::hex << rgb;

        // None of the three may be anywhere in the copy, root or child: a preview is meant to be
        // looked at and takes no part in the game.
        EXPECT_EQ(copy.GetComponentInChildren<EnvironmentSkinBehavior>(true), nullptr);
        EXPECT_EQ(copy.GetComponentInChildren<EnvironmentBehaviour>(true), nullptr);
        EXPECT_EQ(copy.GetComponentInChildren<Animator>(true), nullptr);
    }
}

TEST(StorePreviewSceneTest, APreviewOfTheSkinItselfLeavesTheLiveSkinAndItsSceneryPoolAlone) {
    ScenePreview scene;
    // The live skin, its pool and the number of pieces are noted before the spawn, so that the
    // checks at the end compare against the scene as it was.
    EnvironmentSkinBehavior* liveSkin = LevelController::EnvironmentSkin(scene.GetEngine());
    ASSERT_NE(liveSkin, nullptr);
    ObjectPool* scenery = PoolRegistry::Of(scene.GetEngine()).GetPool(EnvironmentSkinBehavior::kPoolName);
    ASSERT_NE(scenery, nullptr);
    const size_t sceneryPieces = scenery->Count();

    // No preview object of its own: the rig shows a copy of the skin.
    scene.preview->SpawnProduct(scene.Skin(kSnowSkin));
    EnvironmentSkinBehavior* copy = scene.preview->ProductCopy()->GetComponent<EnvironmentSkinBehavior>();
    // The copy must really carry the skin's behaviour; otherwise the checks below would hold
    // without testing it.
    ASSERT_NE(copy, nullptr);
    // Sixty steps give the copy's behaviour time to start and to reach for the pool or the live
    // skin's place, if it were going to.
    scene.game.Step(60);

    EXPECT_EQ(copy->environmentPool, nullptr);
    EXPECT_EQ(LevelController::EnvironmentSkin(scene.GetEngine()), liveSkin);
    EXPECT_EQ(PoolRegistry::Of(scene.GetEngine()).GetPool(EnvironmentSkinBehavior::kPoolName), scenery);
    EXPECT_EQ(scenery->Count(), sceneryPieces);
    // Find goes by name, so this holds while the game's own skin is a different one.
    EXPECT_EQ(scene.GetEngine().Find(kSnowSkin), scene.preview->ProductCopy());  // the only Snow skin
}

}  // namespace
}  // namespace Kelvane::Dunmoor
