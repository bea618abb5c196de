// A store page of 30 products laid out by a grid inside a scroll area, under a root canvas at
// the reference resolution. Reports the time per frame and the heap allocations per frame (the
// target is none in each steady state).
//   StoreIdleFrame    a whole engine frame with nothing changing (the grid checks its cells)
//   StoreScrollFrame  a drag moves the content every frame, then the tree is walked the way the
//                     renderer and the pointer router walk it
//   StoreResizeFrame  the screen changes size every frame: every rectangle is placed again
//   StoreRebuild      the 30 products go back to their pool and are taken again (a refilled
//                     store), then the frame and the walk
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scroll_area.h"
#include "platform/framework/ui/ui_tree.h"

namespace Kelvane {
namespace {

constexpr int kProducts = 30;
constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kScreen{1080.0f, 1920.0f};

RectTransform& Element(Engine& engine, SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 position, Vec2 size) {
    SceneObject& object = engine.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place(anchorMin, anchorMax, Vec2(0.5f), position, size);
    return rect;
}

// A product card: a frame, a preview, a name, a price and a buy button with its label.
void BuildCard(Engine& engine, SceneObject& card) {
    auto& rect = card.AddComponent<RectTransform>();
    rect.Place(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {280, 280});
    card.AddComponent<Image>();
    Element(engine, card, "preview", {0, 0.3f}, {1, 1}, {0, 0}, {-20, -20}).GetSceneObject().AddComponent<RawImage>();
    Element(engine, card, "name", {0, 1}, {1, 1}, {0, -20}, {0, 40}).GetSceneObject().AddComponent<TextLabel>().text =
        "Skin";
    RectTransform& buy = Element(engine, card, "buy", {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 60});
    buy.GetSceneObject().AddComponent<Image>();
    Element(engine, buy.GetSceneObject(), "price", {0, 0}, {1, 1}, {0, 0}, {0, 0})
        .GetSceneObject()
        .AddComponent<TextLabel>()
        .text = "1000";
}

struct StorePage {
    Engine engine;
    SceneObject& root = engine.CreateObject("Canvas");
    Canvas& canvas = MakeCanvas();
    RectTransform& view = Element(engine, root, "view", {0, 0}, {1, 1}, {0, -100}, {-80, -400});
    ScrollArea& scroll = view.GetSceneObject().AddComponent<ScrollArea>();
    RectTransform& content = Element(engine, view.GetSceneObject(), "content", {0, 1}, {1, 1}, {0, 0}, {0, 3300});
    GridLayout& grid = content.GetSceneObject().AddComponent<GridLayout>();
    ObjectPool& cards = PoolRegistry::Of(engine).AddPool(
        "StoreItem", ObjectTemplate{"StoreItem", [this](SceneObject& card) { BuildCard(engine, card); }}, kProducts,
        false, &content.GetSceneObject());
    std::vector<UiElement> elements;

    StorePage() {
        content.SetPivot({0.5f, 1.0f});
        scroll.content = &content;
        Fill();
        for (int i = 0; i < 10; ++i) Frame();  // every cell placed, every buffer at its size
    }
    Canvas& MakeCanvas() {
        root.AddComponent<RectTransform>();
        Canvas& c = root.AddComponent<Canvas>();
        c.FitToScreen(kScreen);
        return c;
    }
    void Fill() {
        for (int i = 0; i < kProducts; ++i) cards.Get();
    }
    void Frame() {
        engine.Step(kFrame);
        elements.clear();
        CollectUiElements(canvas, elements);
    }
};

template <class Body>
void Measure(benchmark::State& state, StorePage& page, Body body) {
    Bench::CountAllocations(state, "allocs_per_frame", body);
    state.counters["elements"] = double(page.elements.size());
}

void StoreIdleFrame(benchmark::State& state) {
    StorePage page;
    Measure(state, page, [&] { page.engine.Step(kFrame); });
}
BENCHMARK(StoreIdleFrame)->Unit(benchmark::kMicrosecond);

void StoreScrollFrame(benchmark::State& state) {
    StorePage page;
    float direction = 1.0f;
    Measure(state, page, [&] {
        page.scroll.DragBy({0, 40.0f * direction});
        direction = -direction;
        page.Frame();
    });
}
BENCHMARK(StoreScrollFrame)->Unit(benchmark::kMicrosecond);

void StoreResizeFrame(benchmark::State& state) {
    StorePage page;
    bool wide = false;
    Measure(state, page, [&] {
        page.canvas.FitToScreen(wide ? Vec2(1440, 2560) : kScreen);
        wide = !wide;
        page.Frame();
    });
}
BENCHMARK(StoreResizeFrame)->Unit(benchmark::kMicrosecond);

void StoreRebuild(benchmark::State& state) {
    StorePage page;
    Measure(state, page, [&] {
        page.cards.ReturnToPool();
        page.Fill();
        page.Frame();
    });
}
BENCHMARK(StoreRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane

BENCHMARK_MAIN();
