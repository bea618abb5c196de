// Which render targets still have GPU images: an image lives while its engine target does, is
// made again at a new size, and is freed at the first frame after the target went, so the store's
// preview, rebuilt at every opening, tab change and selection, holds one image however often.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/render/render_target_cache.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_registry.h"
#include "platform/framework/currency/currency_store.h"
#include "scene/headless_game.h"

namespace Kelvane::App {
namespace {

// A GPU that only counts: the images made and not yet freed.
class CountingImages final : public GpuImageAllocator {
public:
    void Make(GpuImage& image) override {
        ++made;
        ++live;
        image.framebuffer = image.texture = image.depth = uint32_t(made);
    }
    void Free(GpuImage& image) override {
        ASSERT_NE(image.framebuffer, 0u) << "freed an image never made";
        --live;
        image = {};
    }

    int made = 0;
    int live = 0;
};

// What FrameRenderer::Draw asks of the cache in a frame, without the drawing.
void Draw(RenderTargetCache& cache, Engine& engine) {
    cache.FreeUnused();
    for (const Camera& camera : engine.Rendering().Cameras())
        if (camera.renderTarget) cache.Acquire(camera.renderTarget);
}

TEST(RenderTargetCacheTest, AnImageLivesAsLongAsItsTargetAndFollowsItsSize) {
    Engine engine;
    CountingImages gpu;
    RenderTargetCache cache(gpu);
    std::shared_ptr<RenderTarget> preview = engine.Rendering().CreateRenderTarget(256, 128, true);
    const std::shared_ptr<RenderTarget> other = engine.Rendering().CreateRenderTarget(64, 64, false);

    cache.Acquire(preview);
    cache.Acquire(other);
    EXPECT_EQ(&cache.Acquire(preview), cache.Find(*preview)) << "one image per target, made once";
    EXPECT_EQ(gpu.made, 2);

    preview->Resize(512, 512);
    const GpuImage& resized = cache.Acquire(preview);
    EXPECT_EQ(resized.width, 512);
    EXPECT_EQ(resized.height, 512);
    EXPECT_EQ(gpu.made, 3);
    EXPECT_EQ(gpu.live, 2) << "the image of the old size is freed";

    preview.reset();
    EXPECT_EQ(gpu.live, 2) << "freed at the next frame, not from inside an engine owner's release";
    cache.FreeUnused();
    EXPECT_EQ(gpu.live, 1);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_NE(cache.Find(*other), nullptr);

    cache.Release();
    EXPECT_EQ(gpu.live, 0);
    EXPECT_EQ(cache.Find(*other), nullptr);
}

// Ids are counted per engine: another engine's target under a held id gets an image of its own.
TEST(RenderTargetCacheTest, ATargetOfAnotherEngineUnderTheSameIdGetsItsOwnImage) {
    CountingImages gpu;
    RenderTargetCache cache(gpu);
    Engine first, second;
    const std::shared_ptr<RenderTarget> a = first.Rendering().CreateRenderTarget(32, 32, true);
    const std::shared_ptr<RenderTarget> b = second.Rendering().CreateRenderTarget(32, 32, true);
    ASSERT_EQ(a->Id(), b->Id());

    cache.Acquire(a);
    EXPECT_EQ(cache.Find(*b), nullptr);
    cache.Acquire(b);
    EXPECT_EQ(gpu.made, 2);
    EXPECT_EQ(gpu.live, 1);
    EXPECT_NE(cache.Find(*b), nullptr);
    EXPECT_EQ(cache.Find(*a), nullptr);
}

// The store's preview makes a new target at every opening, purchase and selection; a hundred
// openings with selections hold one GPU image while the store is open and none once it closed.
TEST(RenderTargetCacheTest, AHundredStoreOpeningsKeepOneGpuImage) {
    Dunmoor::HeadlessGame game;
    Engine& engine = game.GetEngine();
    CountingImages gpu;
    RenderTargetCache cache(gpu);
    int mostLive = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            game.Step();
            Draw(cache, engine);
            mostLive = std::max(mostLive, gpu.live);
        }
    };
    const auto tap = [&](const std::string& button) {
        ASSERT_TRUE(game.TapButton(button)) << button << " in " << game.State()["buttons"].dump();
        Draw(cache, engine);
        mostLive = std::max(mostLive, gpu.live);
    };
    frames(1);
    // Enough to buy the desert at the first opening; then each selection picks the skin not in use.
    CurrencyStore::Set(engine, CurrencyType::Coins, 100000);
    for (int opening = 0; opening < 100; ++opening) {
        SCOPED_TRACE(opening);
        tap("storeButton");
        frames(48);
        tap("storeItem:environment.desert");
        frames(30);
        tap("storeItem:environment.meadow");
        frames(30);
        tap("closeButton");
        frames(48);
        ASSERT_EQ(gpu.live, 0) << "the closed store's preview image is freed";
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(mostLive, 1);
    EXPECT_GE(gpu.made, 300) << "every opening and selection drew into a new target";
}

}  // namespace
}  // namespace Kelvane::App
