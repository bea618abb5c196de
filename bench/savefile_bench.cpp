// The save store rewrites the whole save every 30 seconds: how long encoding and an atomic
// write of a typical save take, and how large the file is.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "platform/framework/save/string_hash.h"

namespace {

using namespace Kelvane;

// 50 save objects shaped like the game's: the level index, the coins, the selected skin and
// one record per store product, padded out with upgrade levels.
SaveFileData TypicalSave() {
    SaveFileData data;
    data.buildId = "2026.3.1 (build 417)";
    data.levelId = 41;
    data.gameTime = 5321.75f;
    // A fixed time instead of the clock's keeps the input the same on every run.
    data.lastExitTime = SaveDateTime::FromUnixSeconds(1767225600);
    data.lastFlushTime = 5310.0f;
    data.runningTime = 88123.5f;
    data.saveObjects.push_back({StringToHash("Level Number"), R"({"value":57})", true});
    data.saveObjects.push_back({StringToHash("currency:0"), R"({"amount":13400})", true});
    data.saveObjects.push_back({StringToHash("Store Type: Environment"), R"({"value":"env_forest_07"})", true});
    // The bound is the total count, not i: with three objects already in, i runs from 0 to 31 and
    // adds 32 products. Every third is unlocked, so i = 3 gives true with 3 videos watched, i = 4
    // false with 4.
    for (int i = 0; data.saveObjects.size() < 35; ++i) {
        data.saveObjects.push_back({StringToHash("Store Product:env_" + std::to_string(i)),
                                    R"({"isUnlocked":)" + std::string(i % 3 ? "false" : "true") +
                                        R"(,"rewardedVideoWatchedAmount":)" + std::to_string(i % 5) + "}",
                                    true});
    }
    // Tops the list up from 35 to 50, so 15 upgrades with levels cycling through 0 to 3.
    for (int i = 0; data.saveObjects.size() < 50; ++i) {
        data.saveObjects.push_back({StringToHash("upgrades:Upgrade" + std::to_string(i)),
                                    R"({"upgradeLevel":)" + std::to_string(i % 4) + "}", false});
    }
    return data;
}

void BM_EncodeSave(benchmark::State& state) {
    // Built before the loop, so that only encoding is timed, along with freeing its buffer.
    const SaveFileData data = TypicalSave();
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = EncodeSaveFile(data);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = double(size);
}
BENCHMARK(BM_EncodeSave);

void BM_EncodeAndWriteSave(benchmark::State& state) {
    const SaveFileData data = TypicalSave();
    // The process id keeps runs at the same time apart, so the removal at the end takes only this
    // run's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dunmoor_savefile_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "save";
    // Every pass writes to the same path, so from the second on a save is already there.
    for (auto _ : state) WriteSaveFile(path, data);
    // The size has to be read before the folder goes.
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EncodeAndWriteSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeSave(benchmark::State& state) {
    // Encoded once up front: the loop times decoding from memory, with no file access.
    const std::vector<uint8_t> bytes = EncodeSaveFile(TypicalSave());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeSaveFile(bytes));
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeSave);

}  // namespace

// Supplies the main function that runs the three benchmarks registered above.
BENCHMARK_MAIN();
