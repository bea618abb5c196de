// The writer and the reader agree on the largest save: a file the reader would refuse as too large
// is never encoded, so a write can fail but never leave an unreadable save in place of a good one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "sample_saves.h"

namespace Kelvane::SaveFileTests {
namespace {

namespace fs = std::filesystem;

// The bytes a save of two objects takes with a payload of `length` bytes in the second, counted
// without the size check (a copy of everything but the payload is encoded, the payload added).
size_t EncodedSize(size_t length) {
    SaveFileData data = TwoObjectsSave();
    data.saveObjects[1].json.clear();
    // A payload's length is a 7-bit varint: one more byte from 128, 16384 and 2097152 bytes on.
    size_t varint = 1;
    for (size_t rest = length >> 7; rest != 0; rest >>= 7) ++varint;
    return EncodeSaveFile(data).size() - 1 + varint + length;
}

// A save whose file is exactly `bytes` long.
SaveFileData SaveOfSize(size_t bytes) {
    size_t length = bytes - EncodedSize(0);
    while (EncodedSize(length) > bytes) --length;
    SaveFileData data = TwoObjectsSave();
    data.saveObjects[1].json = std::string(length, 'x');
    // A varint step can leave a byte or two over: the build id takes them.
    data.buildId += std::string(bytes - EncodedSize(length), 'b');
    return data;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SizeCase {
    int64_t overCap;  // bytes beyond kMaxSaveFileBytes
    bool written;
};

class SaveSizeLimitTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SaveSizeLimitTest, ASaveIsWrittenOnlyIfTheReaderTakesItBack) {
    const size_t bytes = size_t(int64_t(kMaxSaveFileBytes) + GetParam().overCap);
    const SaveFileData data = SaveOfSize(bytes);
    const fs::path folder = fs::temp_directory_path() / ("dunmoor_size_limit_" + std::to_string(::getpid()) + "_" +
                                                         std::to_string(GetParam().overCap + 1000));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path save = folder / "save";
    WriteSaveFile(save, TwoObjectsSave());
    const std::vector<uint8_t> before = ReadBytes(save);

    if (GetParam().written) {
        const std::vector<uint8_t> encoded = EncodeSaveFile(data);
        EXPECT_EQ(encoded.size(), bytes);
        WriteSaveFile(save, data);
        const SaveLoadResult read = LoadSaveFile(save);
        EXPECT_EQ(read.status, SaveLoadStatus::Loaded) << read.error;
        EXPECT_EQ(read.data, data);
    } else {
        try {
            WriteSaveFile(save, data);
            ADD_FAILURE() << "a save of " << bytes << " bytes was written";
        } catch (const SaveFileError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(bytes) + " bytes"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(save), before);  // the good file stays
        EXPECT_FALSE(fs::exists(folder / "save.tmp"));
        EXPECT_EQ(LoadSaveFile(save).status, SaveLoadStatus::Loaded);
    }
    fs::remove_all(folder);
}

// 402 over: the size a save just under the cap came to when the writer did not check.
INSTANTIATE_TEST_SUITE_P(AroundTheCap, SaveSizeLimitTest,
                         testing::Values(SizeCase{-1000, true}, SizeCase{-1, true}, SizeCase{0, true},
                                         SizeCase{1, false}, SizeCase{402, false}),
                         [](const auto& info) {
                             const int64_t over = info.param.overCap;
                             if (over == 0) return std::string("Exactly");
                             return over < 0 ? "Under" + std::to_string(-over) : "Over" + std::to_string(over);
                         });

}  // namespace
}  // namespace Kelvane::SaveFileTests
