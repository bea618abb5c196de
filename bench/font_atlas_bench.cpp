// The labels' atlas is baked when the game starts and again when the screen's scale changes: what the
// coverage faces cost, and what the distance-field face adds, at a 540-wide screen (scale 1) and at
// a 1080-wide one (scale 2), with the sizes the interface renderer asks for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "app/file_bytes.h"
#include "app/render/font_atlas.h"

namespace {

const std::vector<unsigned char>& Font() {
    static const std::vector<unsigned char> font =
        Kelvane::App::ReadFileBytes(DUNMOOR_FONT_FILE).value_or(std::vector<unsigned char>());
    return font;
}

void BM_BakeAtlas(benchmark::State& state) {
    const float scale = float(state.range(0));
    const bool distanceField = state.range(1) != 0;
    std::array<float, 4> sizes = {22.0f, 36.0f, 56.0f, 84.0f};
    for (float& size : sizes) size *= scale;
    const float distanceSize = distanceField ? std::min(48.0f * scale, 64.0f) : 0.0f;
    int width = 0, height = 0;
    for (auto _ : state) {
        const auto atlas = Kelvane::App::FontAtlas::Bake(Font(), sizes, distanceSize);
        if (!atlas) {
            state.SkipWithError("the font could not be baked");
            return;
        }
        width = atlas->Width();
        height = atlas->Height();
        benchmark::DoNotOptimize(atlas->Pixels().data());
    }
    state.counters["texture_width"] = width;
    state.counters["texture_rows"] = height;
}
BENCHMARK(BM_BakeAtlas)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"scale", "distance_field"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
