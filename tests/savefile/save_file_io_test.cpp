// The save on disk: atomic replacement, defaults when there is none, refused files kept aside.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// Gives each test a private folder, named after the test and the process id so that parallel runs
// do not collide. Tests act on the save path and inspect what appears beside it.
class SaveFileIo : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("dunmoor_savefile_" + std::string(info->name()) + "_" +
                                              std::to_string(::getpid()));
        // Clears anything left by an earlier run that had the same process id; a folder that does
        // not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Only the path is set. No file is created, so every test starts without a save.
        save = folder / "save";
    }
    void TearDown() override { fs::remove_all(folder); }

    static void WriteRaw(const fs::path& path, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content is written out
        // before the next line reads it. Existing content is replaced.
        std::ofstream(path, std::ios::binary) << content;
    }
    // Returns the reference it was given, so that a file can be created inside another call's
    // argument list. The path must outlive the use of the result.
    static const fs::path& WithContent(const fs::path& path, const std::string& content) {
        WriteRaw(path, content);
        return path;
    }
    static std::string ReadRaw(const fs::path& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // directory_iterator yields entries in no specified order, so sorting makes the comparison
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    fs::path save;
};

TEST_F(SaveFileIo, MissingFileGivesDefaults) {
    const SaveLoadResult result = LoadSaveFile(save);
    EXPECT_EQ(result.status, SaveLoadStatus::Missing);
    EXPECT_EQ(result.data, SaveFileData{});
    // A missing save is a normal first start, so it comes with defaults and no error text.
    EXPECT_TRUE(result.error.empty());
}

TEST_F(SaveFileIo, WrittenSaveLoadsBack) {
    WriteSaveFile(save, GameLikeSave());
    const SaveLoadResult result = LoadSaveFile(save);
    EXPECT_EQ(result.status, SaveLoadStatus::Loaded);
    EXPECT_EQ(result.data, GameLikeSave());
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"save"});  // no temporary file left
}

TEST_F(SaveFileIo, RewriteReplacesTheWholeFile) {
    WriteSaveFile(save, GameLikeSave());
    // The second save is shorter than the first, so overwriting in place without truncating would
    // leave a tail of the old bytes.
    WriteSaveFile(save, TwoObjectsSave());
    EXPECT_EQ(LoadSaveFile(save).data, TwoObjectsSave());
}

TEST_F(SaveFileIo, FailedWriteLeavesThePreviousSave) {
    WriteSaveFile(save, TwoObjectsSave());
    // A directory already holding that name makes opening it as a file fail, which stops the write
    // before the real save is touched.
    fs::create_directory(folder / "save.tmp");  // the temporary file cannot be created
    EXPECT_THROW(WriteSaveFile(save, GameLikeSave()), SaveFileError);
    EXPECT_EQ(LoadSaveFile(save).data, TwoObjectsSave());
}

TEST_F(SaveFileIo, WriteInterruptedBeforeTheRenameLeavesThePreviousSave) {
    // What a crash mid-write leaves behind: a partial temporary file beside the good save.
    WriteSaveFile(save, TwoObjectsSave());
    const std::vector<uint8_t> next = EncodeSaveFile(GameLikeSave());
    // The 300-byte payload alone makes the encoding longer than 100 bytes, so this is a true
    // partial file.
    WriteRaw(folder / "save.tmp", std::string(next.begin(), next.begin() + 100));
    EXPECT_EQ(LoadSaveFile(save).data, TwoObjectsSave());
    // The leftover must not block the next write, which reuses the name and then renames it away.
    WriteSaveFile(save, GameLikeSave());
    EXPECT_EQ(LoadSaveFile(save).data, GameLikeSave());
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"save"});
}

TEST_F(SaveFileIo, RefusedFilesAreKeptAsideWithoutOverwriting) {
    // Occupies the first number, so the loader has to move on to 2 rather than replace this file.
    WriteRaw(folder / "save.corrupt-1", "from an earlier run");
    WriteRaw(save, "first broken save");
    const SaveLoadResult first = LoadSaveFile(save);
    EXPECT_EQ(first.status, SaveLoadStatus::Refused);
    EXPECT_EQ(first.data, SaveFileData{});
    EXPECT_NE(first.error.find("does not start with a serialization header"), std::string::npos) << first.error;
    EXPECT_EQ(first.keptAsidePath, folder / "save.corrupt-2");

    const std::vector<uint8_t> good = EncodeSaveFile(TwoObjectsSave());
    WriteRaw(save, std::string(good.begin(), good.end() - 1));  // truncated
    const SaveLoadResult second = LoadSaveFile(save);
    EXPECT_EQ(second.status, SaveLoadStatus::Refused);
    EXPECT_EQ(second.keptAsidePath, folder / "save.corrupt-3");

    EXPECT_EQ(ReadRaw(folder / "save.corrupt-1"), "from an earlier run");
    EXPECT_EQ(ReadRaw(folder / "save.corrupt-2"), "first broken save");
    EXPECT_EQ(ReadRaw(folder / "save.corrupt-3").size(), good.size() - 1);
    // The refused file was moved, not copied. Were it still here, each start would refuse it again
    // and add another numbered file.
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(LoadSaveFile(save).status, SaveLoadStatus::Missing);  // the next start begins afresh
}

TEST_F(SaveFileIo, EmptyFileIsRefused) {
    // The file exists but holds nothing, so it counts as Refused rather than Missing and is kept
    // aside too.
    WriteRaw(save, "");
    const SaveLoadResult result = LoadSaveFile(save);
    EXPECT_EQ(result.status, SaveLoadStatus::Refused);
    EXPECT_EQ(result.keptAsidePath, folder / "save.corrupt-1");
}

TEST_F(SaveFileIo, OversizedFileIsRefusedUnread) {
    {
        // The enclosing block closes the stream, so the full size is on disk before the load.
        std::ofstream out(save, std::ios::binary);
        out.seekp(std::streamoff(kMaxSaveFileBytes));  // sparse: one byte past the limit
        out.put('x');
    }
    const SaveLoadResult result = LoadSaveFile(save);
    EXPECT_EQ(result.status, SaveLoadStatus::Refused);
    EXPECT_NE(result.error.find("more than the"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
    EXPECT_EQ(result.keptAsidePath, folder / "save.corrupt-1");
    // The file is kept aside at its full size, even though it was over the limit.
    EXPECT_EQ(fs::file_size(folder / "save.corrupt-1"), kMaxSaveFileBytes + 1);
    EXPECT_FALSE(fs::exists(save));
}

TEST_F(SaveFileIo, FileOfExactlyTheCapIsReadAndJudgedByItsContent) {
    // resize_file needs an existing file, so WithContent creates an empty one first. The cap is
    // inclusive: this size still gets as far as decoding.
    fs::resize_file(WithContent(save, ""), kMaxSaveFileBytes);  // sparse zeros
    const SaveLoadResult result = LoadSaveFile(save);
    EXPECT_EQ(result.status, SaveLoadStatus::Refused);
    // The message must not mention size; the next check shows that decoding reached a byte
    // position and refused the zeros there.
    EXPECT_EQ(result.error.find("too large"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("save file refused at byte "), std::string::npos) << result.error;
}

TEST(SaveFileLimit, RealSavesFitWithAWideMarginAndTheCapStaysAFewMegabytes) {
    // Decoding holds about 640 bytes per save object, and a save object can take as little as 30
    // bytes of the file: at start-up a file costs some 20 times its size in memory (the web build's
    // heap included), so the cap is what bounds the start-up's memory and time.
    EXPECT_LE(kMaxSaveFileBytes, size_t(4) << 20);
    // A save far beyond the game's: 2000 objects of 200-byte payloads.
    SaveFileData large = GameLikeSave();
    for (int32_t i = 0; i < 2000; ++i) large.saveObjects.push_back({i, std::string(200, 'x'), true});
    const std::vector<uint8_t> bytes = EncodeSaveFile(large);
    // The added payloads alone take 2000 * 200 = 400000 bytes, so the cap has to exceed 1.6
    // million for this to hold.
    EXPECT_LT(bytes.size() * 4, kMaxSaveFileBytes);
    EXPECT_EQ(DecodeSaveFile(bytes), large);
}

TEST(SaveFileLimit, BytesBeyondTheCapAreRefusedAsTooLargeBeforeDecoding) {
    std::vector<uint8_t> bytes = EncodeSaveFile(TwoObjectsSave());
    // The vector begins with a valid save and is padded with zeros. A message about size, rather
    // than content, shows that the length is checked first.
    bytes.resize(kMaxSaveFileBytes + 1);
    try {
        DecodeSaveFile(bytes);
        // Reached only if nothing was thrown. It records a failure without throwing SaveFileError,
        // so the handler below does not hide it.
        ADD_FAILURE() << "accepted";
    } catch (const SaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

TEST_F(SaveFileIo, UnreadableEntryIsLeftInPlace) {
    // A directory cannot be read as a save, so there is no content to judge. The status is
    // Unreadable rather than Refused, and nothing is moved aside.
    fs::create_directory(save);  // not a file at all
    const SaveLoadResult result = LoadSaveFile(save);
    EXPECT_EQ(result.status, SaveLoadStatus::Unreadable);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(fs::is_directory(save));
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
